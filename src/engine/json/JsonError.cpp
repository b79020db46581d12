// SPDX-License-Identifier: MIT
#include "engine/json/JsonError.h"

#include <utility>

namespace gf {
namespace {
// An empty file or field is left out together with its separator, so "a.json", "" and "bad" give
// "a.json: bad".
std::string Compose(const std::string& file, const std::string& field, const std::string& problem) {
    std::string message;
    if (!file.empty()) message += file + ": ";
    if (!field.empty()) message += field + ": ";
    return message + problem;
}
}  // namespace

// The base is initialised before the members, so Compose reads the strings before they are moved
// from.
JsonError::JsonError(std::string file, std::string field, std::string problem)
    : std::runtime_error(Compose(file, field, problem)),
      _file(std::move(file)),
      _field(std::move(field)),
      _problem(std::move(problem)) {}

}  // namespace gf
