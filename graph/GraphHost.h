#pragma once

// The graph as the main window's design sets it up, and what answering its data requests
// involves: shared by the window and the command-line renderer, so both draw the same picture.

#include <QStringList>

class TGphData;
class TWPGraph;

// The designed properties of the window's graph: fonts, scaling, frame, title, mouse mode.
// The host adds its own hooks, registry root and run list, then calls the graph's Loaded.
void ApplyDesignedGraphSettings(TWPGraph& graph);

// The graph's strings by position: the short name of the selected correction factor ("" when
// there is none, so the places stay), the main title, then ids 1901 upwards up to `count`.
void FillGraphStrings(const TGphData& data, QStringList& list, int count);

// What a data request does after CalculateData: the channel table, its names and the unit
// names, the graph's strings, and every run's ranges with the graph's ShowNegative.
void RefreshGraphData(TWPGraph& graph);
