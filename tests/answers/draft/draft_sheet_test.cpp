// The lines of a draft the column names do not give: what the rows count,
// and for what only the user knows an answer mkmta cannot read, so that a
// draft stops mkmta until it is filled in.

#include "answers/draft/draft_sheet.h"

#include <gtest/gtest.h>

#include <string>

#include "answers/sheet/typed_answer.h"
#include "metafile/units_keywords.h"

namespace mkmta::answers {
namespace {

namespace ml = meta_line;

// Feeds a met text held in a string through read_met_layout and then draft_sheet, so the tests
// need no met file on disk. Each test builds its own sheets and looks answers up by meta line
// number, comparing the value, the units and the remark that explains it. Where the rows cannot
// settle an answer, the tests ask typed_answer or is_place_holder whether the value is still left
// to the user. The name "x.mta" is fixed because no check here depends on it.
AnswerSheet draft_of(const std::string& text) { return draft_sheet(read_met_layout(text), "x.mta"); }

TEST(DraftSheet, WhatOnlyTheUserKnowsIsAnAnswerMkmtaCannotRead) {
  AnswerSheet sheet = draft_of("year day hour\n2001 1 1\n2001 1 2\n");
  // The year, day and hour columns settle the first year and the step, so these five lines stay
  // open even for a met file with complete time columns.
  for (int line : {ml::kLatitude, ml::kLongitude, ml::kElevation, ml::kTimeOffset,
                   ml::kInstrumentHeight}) {
    const LineAnswer& answer = sheet.lines[static_cast<std::size_t>(line)];
    EXPECT_TRUE(is_place_holder(answer.value)) << line;
    // Being a place holder is not enough: the text must also fail to parse as this line's answer,
    // or mkmta would take it as a real value.
    EXPECT_FALSE(typed_answer(line, answer.value).readable) << line << ": " << answer.value;
    EXPECT_NE(answer.remark.find("PUT THE"), std::string::npos) << line << ": " << answer.remark;
  }
  // The units follow-ups of the place holders still need a units letter.
  EXPECT_EQ(sheet.lines[ml::kElevation].units, units::kMeter);
  EXPECT_EQ(sheet.lines[ml::kInstrumentHeight].units, units::kMeter);
}

TEST(DraftSheet, WhatTheRowsTell) {
  // Title and names make two header lines. Hours 1, 2 and 3 of day 32 are one hour apart, and the
  // -9999 in t_c is found as the flag. The rows form a single group, hence one position and no
  // sub-header lines.
  AnswerSheet sheet = draft_of("Title\nyear day hour t_c\n2001 32 1 -9999\n2001 32 2 3.5\n2001 32 3 4\n");
  auto value = [&](int line) { return sheet.lines[static_cast<std::size_t>(line)].value; };
  EXPECT_EQ(value(ml::kHeaderLines), "2");
  EXPECT_EQ(value(ml::kSubHeaderLines), "0");
  EXPECT_EQ(value(ml::kTimeStep), "1");
  EXPECT_EQ(sheet.lines[ml::kTimeStep].units, units::kHour);
  EXPECT_EQ(value(ml::kMissingFlag), "-9999");
  EXPECT_EQ(value(ml::kObservations), "3");
  EXPECT_EQ(value(ml::kDataColumns), "4");
  EXPECT_EQ(value(ml::kPositions), "1");
  EXPECT_EQ(value(ml::kFirstYear), "2001");
  // No mean temperature: its averaging code is "not applicable".
  EXPECT_EQ(value(ml::kAveragingPeriod), "998");
}

TEST(DraftSheet, TheHeaderLinesSayWhereTheNamesAre) {
  // In the last case two names stand over three fields, so the names belong to columns 2 and 3,
  // and the remark has to say that column 1 has none.
  const struct {
    std::string text;
    std::string remark;
  } cases[] = {
      {"Title\nyear day\n2001 1\n", "the lines before the first data row; names on line 2"},
      {"Title\n2001 1\n", "the lines before the first data row; no line of names"},
      {"year day\n\"1\" 2001 1\n", "the lines before the first data row; names on line 1 for columns 2 on; "
                                     "column 1 has no name, as row names have"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(draft_of(c.text).lines[ml::kHeaderLines].remark, c.remark) << c.text;
  }
}

TEST(DraftSheet, NoTimeColumnsLeaveTheYearAndStepToTheUser) {
  AnswerSheet sheet = draft_of("temp wind_speed\n1 2\n3 4\n");
  for (int line : {ml::kTimeStep, ml::kFirstYear}) {
    EXPECT_FALSE(typed_answer(line, sheet.lines[static_cast<std::size_t>(line)].value).readable)
        << line;
  }
  // No usual flag in the rows: -999, with a note to check it.
  EXPECT_EQ(sheet.lines[ml::kMissingFlag].value, "-999");
  EXPECT_NE(sheet.lines[ml::kMissingFlag].remark.find("no usual missing flag"), std::string::npos);
}

TEST(DraftSheet, AMeanMinimumOrMaximumLeavesItsPeriodToTheUser) {
  // There is no time column here, so no step exists that could stand in for the period of the
  // minimum and maximum.
  AnswerSheet sheet = draft_of("tmean tmin tmax\n1 2 3\n");
  for (int line : {ml::kAveragingPeriod, ml::kMinimumPeriod, ml::kMaximumPeriod}) {
    const LineAnswer& answer = sheet.lines[static_cast<std::size_t>(line)];
    EXPECT_FALSE(typed_answer(line, answer.value).readable) << line;
  }
  // The remark names the met column that raised the question: tmin is the second field.
  EXPECT_NE(sheet.lines[ml::kMinimumPeriod].remark.find("COLUMN 2"), std::string::npos);
  // With no minimum column the period describes nothing, so the draft gives a readable 24 hours
  // instead of stopping the user.
  AnswerSheet none = draft_of("temp\n1\n");
  EXPECT_EQ(none.lines[ml::kMinimumPeriod].value, "24");
  EXPECT_EQ(none.lines[ml::kMinimumPeriod].units, units::kHour);
}

TEST(DraftSheet, ADailyMinimumAndMaximumTakeTheDay) {
  // Days 1, 2 and 3 give a step of 24 hours, which becomes the period of both extremes, and the
  // remark says where it came from.
  AnswerSheet sheet = draft_of("year day tmin tmax\n2001 1 2 3\n2001 2 2 3\n2001 3 2 3\n");
  for (int line : {ml::kMinimumPeriod, ml::kMaximumPeriod}) {
    const LineAnswer& answer = sheet.lines[static_cast<std::size_t>(line)];
    EXPECT_EQ(answer.value, "24") << line;
    EXPECT_EQ(answer.units, units::kHour) << line;
    EXPECT_EQ(answer.remark, "the time step: rows a day apart") << line;
  }
  // A mean's averaging period is no step: still the user's.
  AnswerSheet mean = draft_of("year day tmean\n2001 1 2\n2001 2 2\n");
  EXPECT_TRUE(is_place_holder(mean.lines[ml::kAveragingPeriod].value));
}

TEST(DraftSheet, AnHourWrittenHhmmGivesTheStepAndANote) {
  // 2330 to 2400 is 30 minutes, and 2400 on day 1 is the same moment as 0000 on day 2, so 0030 is
  // 30 minutes later again. Taken as plain numbers, 2330 and 2400 would be 70 apart.
  AnswerSheet sheet = draft_of("day hour\n1 2330\n1 2400\n2 0030\n2 0100\n");
  EXPECT_EQ(sheet.lines[ml::kTimeStep].value, "30");
  EXPECT_EQ(sheet.lines[ml::kTimeStep].units, units::kMinute);
  EXPECT_EQ(sheet.lines[ml::kHourColumn].remark,
            "column 2 'hour'; written hhmm (1330 for 13:30), which the hour question allows without a minute column");
  // With a minute column the hour is hours.
  AnswerSheet both = draft_of("hour minute\n23 30\n24 0\n");
  EXPECT_EQ(both.lines[ml::kHourColumn].remark, "column 1 'hour'");
}

TEST(DraftSheet, GroupsGiveTheSubHeaderLinesAndPositions) {
  AnswerSheet sheet = draft_of("year day\n2001 1\n2001 2\nStation B\n2001 1\n2001 2\n");
  EXPECT_EQ(sheet.lines[ml::kSubHeaderLines].value, "1");
  EXPECT_EQ(sheet.lines[ml::kSubHeaderLines].remark, "the lines between groups of rows, first at line 4");
  EXPECT_EQ(sheet.lines[ml::kPositions].value, "2");
  EXPECT_EQ(sheet.lines[ml::kObservations].value, "4");
  EXPECT_EQ(sheet.lines[ml::kTimeStep].value, "24");
}

}  // namespace
}  // namespace mkmta::answers
