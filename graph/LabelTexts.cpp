#include "LabelTexts.h"

#include "NumberFormat.h"

std::string MaxLabelText(const std::string& fileName, const std::string& maxWord,
                         const std::string& channel, double maximum, bool known) {
  if (!known) return "????";
  return Format("%s %s %s = %f ", {fileName, maxWord, channel, maximum});
}

std::string MaxLabelRightText(const std::string& maxWord, const std::string& channel,
                              double maximum) {
  return Format("    %s %s = %f", {maxWord, channel, maximum});
}

std::string TitleLabelText(const std::string& fileName, const std::string& title) {
  const size_t end = title.find_last_not_of(' ');
  return Format("%s %s",
                {fileName, end == std::string::npos ? std::string() : title.substr(0, end + 1)});
}

std::string AreaLabelText(const std::string& fileName, const std::string& areaWord,
                          const std::string& channel, double area) {
  return Format("%s %s %s = %f", {fileName, areaWord, channel, area});
}
