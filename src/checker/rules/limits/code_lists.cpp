/*
 * Holds the allowed codes as bit sets built at compile time and finds the set for a meta file
 * line. code_list_of_line returns a pointer into these constants, which the caller does not own.
 * codes and describe unpack a set again into a list and a text.
 */
#include "checker/rules/limits/code_lists.h"

#include "metafile/catalogue.h"

namespace mkmta::check {
namespace {

namespace line = meta_line;

// The SEDRIS codes, as the help text of each question lists them.
constexpr CodeList kAveragingPeriods = {0,  1,  2,  3,  4,  5,  6,  7,  8,   9,  10, 11,
                                        12, 13, 14, 15, 16, 17, 18, 19, 20, 997, 998};
constexpr CodeList kPrecipitationTypes = {0, 1, 2, 3, 4, 5, 6, 7, 99};
constexpr CodeList kLowCloudTypes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 99};
constexpr CodeList kMiddleCloudTypes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 99};
constexpr CodeList kHighCloudTypes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 99};
// Unlike the cloud and precipitation lists, this one has no 99.
constexpr CodeList kVisibilityTypes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

struct LineCodes {
  int line;
  const CodeList* codes;
};

// Rain and snow types point to one shared list, so a change to it affects both lines.
constexpr LineCodes kCodesByLine[] = {
    {line::kAveragingPeriod, &kAveragingPeriods},
    {line::kPrecipitationTypeColumn, &kPrecipitationTypes},
    {line::kSnowTypeColumn, &kPrecipitationTypes},
    {line::kLowCloudTypeColumn, &kLowCloudTypes},
    {line::kMiddleCloudTypeColumn, &kMiddleCloudTypes},
    {line::kHighCloudTypeColumn, &kHighCloudTypes},
    {line::kVisibilityTypeColumn, &kVisibilityTypes},
};

}  // namespace

std::vector<int> CodeList::codes() const {
  std::vector<int> list;
  // Walking the bits upward gives the codes in ascending order without duplicates, which describe
  // needs to find its runs.
  for (int code = 0; code <= kLargest; ++code) {
    if (has(code)) list.push_back(code);
  }
  return list;
}

std::string CodeList::describe() const {
  std::vector<int> list = codes();
  std::string text;
  // Here i opens a run and j ends it: the averaging periods give "0-20, 997-998", and a code
  // standing alone is written without a dash.
  for (std::size_t i = 0; i < list.size();) {
    std::size_t j = i;
    while (j + 1 < list.size() && list[j + 1] == list[j] + 1) ++j;
    if (!text.empty()) text += ", ";
    text += std::to_string(list[i]);
    if (j > i) text += "-" + std::to_string(list[j]);
    i = j + 1;
  }
  return text;
}

const CodeList* code_list_of_line(int line) {
  for (const LineCodes& entry : kCodesByLine) {
    if (entry.line == line) return entry.codes;
  }
  // A line without an entry has no code list, so callers must test for nullptr.
  return nullptr;
}

}  // namespace mkmta::check
