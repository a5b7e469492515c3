/*
 * Builds the row texts of the label boxes from plain values; each function only formats its inputs
 * and reads no graph state.
 */
#include "LabelTexts.h"

#include "NumberFormat.h"

std::string MaxLabelText(const std::string& fileName, const std::string& maxWord,
                         const std::string& channel, double maximum, bool known) {
  if (!known) return "????";
  // The trailing blank keeps this cell apart from a second cell on the same row.
  return Format("%s %s %s = %f ", {fileName, maxWord, channel, maximum});
}

std::string MaxLabelRightText(const std::string& maxWord, const std::string& channel,
                              double maximum) {
  return Format("    %s %s = %f", {maxWord, channel, maximum});
}

std::string TitleLabelText(const std::string& fileName, const std::string& title) {
  // For a title that is empty or all blanks, find_last_not_of gives npos, and then only the file
  // name and a separating blank remain.
  const size_t end = title.find_last_not_of(' ');
  return Format("%s %s",
                {fileName, end == std::string::npos ? std::string() : title.substr(0, end + 1)});
}

std::string AreaLabelText(const std::string& fileName, const std::string& areaWord,
                          const std::string& channel, double area, const std::string& unit) {
  const std::string text = Format("%s %s %s = %f", {fileName, areaWord, channel, area});
  // Without a unit, the text ends right after the number, with no trailing blank.
  return unit.empty() ? text : text + " " + unit;
}

std::string AreaUnitText(const std::string& channelUnit, const std::string& xUnit) {
  // A dimensionless channel's symbol is a blank.
  const auto known = [](const std::string& s) {
    return s.find_first_not_of(' ') != std::string::npos;
  };
  // A blank channel unit with X unit "s" gives "s"; when both units are blank, the result is
  // empty.
  if (!known(channelUnit)) return known(xUnit) ? xUnit : std::string();
  if (!known(xUnit)) return channelUnit;
  // For example, "hp" and "s" are joined with a middle dot, giving "hp·s".
  return channelUnit + "\u00b7" + xUnit;
}
