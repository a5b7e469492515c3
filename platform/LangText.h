#pragma once

// A string-table text in the window's language, as Qt takes it.

#include <QString>

#include "Language.h"

inline QString LangText(int id) {
  return QString::fromStdString(LangStr(id));
}
