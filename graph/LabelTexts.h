#pragma once

// The texts of the label boxes' rows, built from plain values so they can be checked without a
// graph. Numbers follow the "%f" rule of the format helper (two decimals).

#include <string>

// Maximum values, first cell: "FILE Max CHANNEL = 123.45 ", or "????" when the axis shows no
// known channel.
std::string MaxLabelText(const std::string& fileName, const std::string& maxWord,
                         const std::string& channel, double maximum, bool known);
// Maximum values, second cell (the right axis beside a left one): "    Max CHANNEL = 123.45".
std::string MaxLabelRightText(const std::string& maxWord, const std::string& channel,
                              double maximum);
// Run titles: "FILE TITLE", the title without the blanks that pad it in fixed-width headers.
std::string TitleLabelText(const std::string& fileName, const std::string& title);
// Areas under the curves: "FILE Area CHANNEL = 12.34", followed by " UNIT" when a unit is given.
std::string AreaLabelText(const std::string& fileName, const std::string& areaWord,
                          const std::string& channel, double area, const std::string& unit = {});
// The unit of an area: the channel's unit times the X unit ("hp·s"); either alone when the other
// is unknown, empty when both are.
std::string AreaUnitText(const std::string& channelUnit, const std::string& xUnit);
