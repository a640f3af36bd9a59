// The name list of an anatomy data set: a header line, then one identifier and one English name
// a line, separated by a tab ("FMA7088<TAB>heart"). Quotes around a field, a byte-order mark
// and Windows line ends are taken as they come.
#pragma once

#include <map>
#include <string>

namespace import {

// Identifier -> name. A line without a tab, or with an empty field, is skipped.
bool read_name_list(const std::string& path, std::map<std::string, std::string>& out, std::string* error);

// "left femur" -> "Left femur": the names of the scene start with a capital.
std::string display_name(const std::string& name);

}  // namespace import
