// The 44 column questions: their table, interludes, follow-ups and records.

#include "questionnaire/columns/column_questions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "help/help_topics.h"
#include "metafile/catalogue.h"
#include "support/harness.h"
#include "support/text.h"

namespace mkmta {
namespace {

// Help topic of each column question, in question order.
const int kTopics[kColumnQuestionCount] = {0,  0,  12, 13, 14, 15, 16, 18, 18, 20, 21,
                                           21, 22, 22, 23, 24, 23, 23, 24, 23, 25, 26,
                                           27, 25, 28, 27, 25, 29, 27, 30, 30, 30, 31,
                                           32, 33, 34, 35, 36, 37, 37, 38, 39, 0,  41};

// Answers for one met file's column questions: `columns[k]` for question k,
// each followed by the plain answers of its follow-up questions.
struct ColumnAnswers {
  // Questions count from 0, and -901 means the column is absent. One entry may hold several lines,
  // such as "0\n1", when the first answer is expected to be refused and the question asked again.
  std::vector<std::string> columns = std::vector<std::string>(kColumnQuestionCount, "-901");
  std::vector<std::vector<std::string>> follow_ups = defaults();

  // Gives the follow-up answers for a run without refusals. A question not set here keeps an empty
  // list. The lists must match what is asked: the input is one stream, so a missing or extra
  // answer would be read by the wrong question and shift those after it.
  static std::vector<std::vector<std::string>> defaults() {
    std::vector<std::vector<std::string>> f(kColumnQuestionCount);
    f[5] = {"c"};                   // air temperature
    f[6] = {"c", "13"};             // mean, averaging code
    f[7] = {"c", "1", "h"};         // minimum, period, period units
    f[8] = {"c", "1", "h"};         // maximum
    f[9] = {"2"};                   // humidity scale
    f[10] = f[11] = {"k"};          // dewpoint, depression
    f[12] = {"m"};                  // wind speed
    f[14] = f[17] = {"m"};          // rates
    f[16] = f[19] = {"m"};          // accumulations
    f[22] = f[25] = f[28] = {"k"};  // cloud heights
    f[37] = {"k"};                  // soil temperature
    f[38] = f[39] = f[41] = {"m"};  // lengths
    f[40] = {"g"};                  // density
    f[42] = {"k"};                  // distance
    return f;
  }

  // Writes the answers in the order the section reads them. With the defaults, question 7 gives
  // four lines: -901, c, 1 and h.
  std::string text() const {
    std::string input;
    for (int k = 0; k < kColumnQuestionCount; ++k) {
      input += columns[k] + "\n";
      for (const std::string& answer : follow_ups[k]) input += answer + "\n";
    }
    return input;
  }
};

// Runs the section on scripted answers and returns the harness, so that a test can look at the
// file, the console text and the registry afterwards. `data_columns` is the highest column a
// question accepts; the section does not ask for it, so it is set before the run.
std::unique_ptr<test::Harness> run_columns(const ColumnAnswers& answers,
                                              std::int32_t data_columns = 50) {
  auto h = std::make_unique<test::Harness>(answers.text());
  h->answers.data_columns = data_columns;
  Session session = h->session();
  column_sections(session);
  return h;
}

// Cuts out the four-character integer field, blanks included, so column 7 reads "   7". The
// periods are real numbers in five characters from offset 52 and need their own substr.
std::string value_of(const std::string& line) { return line.substr(51, 4); }
// Units run from offset 60 to the closing "\r\n"; 62 is those 60 characters plus the 2 at the end.
// A shorter line would make the unsigned subtraction wrap.
std::string units_of(const std::string& line) { return line.substr(60, line.size() - 62); }

TEST(ColumnQuestions, TableFollowsTheCatalogueInOrder) {
  int previous_line = 14;
  for (int k = 0; k < kColumnQuestionCount; ++k) {
    const ColumnQuestion& q = kColumnQuestions[k];
    SCOPED_TRACE(std::string(q.prompt));
    EXPECT_TRUE(q.prompt.starts_with(" Enter the ")) << q.prompt;
    EXPECT_TRUE(q.prompt.ends_with(k == 19 ? " data colum..." : " data column...")) << q.prompt;
    EXPECT_EQ(q.help_topic, kTopics[k]);
    EXPECT_GT(q.line, previous_line);
    EXPECT_EQ(catalogue_line(q.line).kind, ValueKind::kInteger);
    previous_line = q.period_line ? q.period_line : q.line;
    // The averaging code is recorded on the line right after the mean column, 22 after 21.
    if (q.follow_up == FollowUp::kUnitsThenAveraging) previous_line = q.line + 1;
  }
  EXPECT_EQ(previous_line, kCatalogueLines);
}

TEST(ColumnQuestions, AllAbsentGivesFortySevenRecords) {
  auto h = run_columns(ColumnAnswers{});
  auto lines = test::meta_lines(h->file());
  // 44 columns plus three follow-up records: the averaging code and the minimum and maximum
  // periods. The assertion protects the indexing in the loop below.
  ASSERT_EQ(lines.size(), 47u);
  for (int i = 0; i < 47; ++i) {
    int line = i + 15;
    SCOPED_TRACE("line " + std::to_string(line));
    EXPECT_TRUE(lines[i].starts_with(catalogue_line(line).keyword)) << lines[i];
    if (line == 22) {
      EXPECT_EQ(value_of(lines[i]), "  13");
    } else if (line == 24 || line == 26) {
      EXPECT_EQ(lines[i].substr(52, 5), "  1.0");
      EXPECT_EQ(units_of(lines[i]), "EDCS_UNITS_HOUR");
    } else {
      EXPECT_EQ(value_of(lines[i]), "-901");
    }
  }
  // next_slot stays on 44, the slot filled last, and does not move on to 45. Absent columns take a
  // slot too, which is why slots 1 to 44 hold -901.
  EXPECT_EQ(h->registry.next_slot, 44);
  for (int slot = 1; slot <= 44; ++slot) EXPECT_EQ(h->registry.slots[slot], -901) << slot;
  for (int slot = 45; slot <= 99; ++slot) EXPECT_EQ(h->registry.slots[slot], 0) << slot;
}

TEST(ColumnQuestions, EachQuestionShowsItsOwnHelpTopic) {
  for (int k = 0; k < kColumnQuestionCount; ++k) {
    ColumnAnswers answers;
    answers.columns[k] = "8888\n-901";
    auto h = run_columns(answers);
    const ColumnQuestion& q = kColumnQuestions[k];
    std::string help = "\n";
    for (std::string_view line : kHelpTopics[kTopics[k]].lines) help += std::string(line) + "\n";
    // After the help comes an empty line, then the line break that precedes a prompt. Taking the
    // text through kTopics instead of q.help_topic keeps the expectation independent of the
    // question table.
    std::string expected = std::string(q.prompt) + help + "\n\n" + std::string(q.prompt);
    EXPECT_NE(h->out.text().find(expected), std::string::npos) << q.prompt;
  }
}

TEST(ColumnQuestions, InterludesAndTheirSpacing) {
  auto h = run_columns(ColumnAnswers{});
  const std::string& out = h->out.text();
  EXPECT_EQ(out.substr(0, 35), "\n Enter the YEAR data column...\n En") << "no interlude first";
  // Each text spans the prompt before an interlude, the interlude and the prompt after it, which
  // fixes both its place and its spacing. The precipitation interlude runs straight into the next
  // prompt; the other three are followed by two empty lines.
  const char* expected[] = {
      " Enter the ATMOSPHERIC PRESSURE data column...\n"
      " AIR TEMPERATURE data will be asked for next. You can enter these several\n"
      " ways: 1- regular, 2- mean, 3- min and max.\n"
      "\n"
      "\n Enter the AIR TEMPERATURE data column...",
      " actual time value...\n Enter the units of measurement, hours or minutes or days...\n"
      " Moisture information is entered next. There are three ways of\n"
      " describing it: 1- relative humidity,\n"
      " 2- dewpoint temperature,\n"
      " or 3- dewpoint depression.\n"
      "\n"
      "\n Enter the RELATIVE HUMIDITY data column...",
      " Enter the WIND DIRECTION data column...\n"
      " You are allowed 2 columns for precipitation. If you do so, the first column is for "
      "rain/freezing rain and the second is for snow.\n"
      " Enter the PRECIPITATION RATE data column...",
      " Enter the units of measurement, kilometers or miles...\n"
      " Short and Long wave radiation information is input next. The units for all\n"
      " radiation measurements are Watts per square meter.\n"
      "\n"
      "\n Enter the INCOMING GLOBAL SOLAR RADIATION data column...",
  };
  for (const char* text : expected) EXPECT_NE(out.find(text), std::string::npos) << text;
  EXPECT_TRUE(out.ends_with("\n Enter the VISIBILITY TYPE data column..."));
}

TEST(ColumnQuestions, FollowUpsAreAskedForAbsentColumnsToo) {
  ColumnAnswers answers;
  // Both columns stay -901, yet their units are asked, checked and written. "x" and "d" are
  // refused, and "f" and "F" both give Fahrenheit.
  answers.follow_ups[5] = {"x", "f"};
  answers.follow_ups[37] = {"d", "F"};
  auto h = run_columns(answers);
  auto lines = test::meta_lines(h->file());
  EXPECT_EQ(units_of(lines[5]), "EDCS_UNITS_DEGREE_FAHRENHEIT");  // air temperature
  EXPECT_EQ(value_of(lines[5]), "-901");
  // Soil temperature is question 37 but record 40, because the averaging code and the two periods
  // add three records before it.
  EXPECT_EQ(units_of(lines[40]), "EDCS_UNITS_DEGREE_FAHRENHEIT");  // soil temperature
  EXPECT_EQ(value_of(lines[40]), "-901");
  const std::string units = "\n Enter the units of measurement, Kelvin or Celsius or Fahrenheit...";
  EXPECT_NE(h->out.text().find("\n Enter the AIR TEMPERATURE data column..." + units +
                               " Wrong units, try again.\n" + units + "\n Enter the MEAN"),
            std::string::npos);
}

TEST(ColumnQuestions, AveragingPeriodCodes) {
  struct {
    std::vector<std::string> answers;
    const char* value;
    int helps;
  } cases[] = {
      {{"c", "0"}, "   0", 0},     {{"c", "20"}, "  20", 0},
      {{"c", "997"}, " 997", 0},  {{"c", "998"}, " 998", 0},
      {{"c", "21"}, "  21", 0},   {{"c", "-1"}, "  -1", 0},
      {{"c", "8888", "8888.5", "12"}, "  12", 2},
      {{"c", "99999"}, "****", 0},
  };
  for (const auto& c : cases) {
    ColumnAnswers answers;
    answers.columns[6] = "7";
    answers.follow_ups[6] = c.answers;
    auto h = run_columns(answers);
    auto lines = test::meta_lines(h->file());
    EXPECT_EQ(lines[7].substr(0, 24), "EDCS_AC_AVERAGING_PERIOD");
    EXPECT_EQ(value_of(lines[7]), c.value);
    EXPECT_EQ(units_of(lines[7]), "EDCS_UNITS_ENUMERATION");
    EXPECT_EQ(value_of(lines[6]), "   7") << "the mean column is recorded before the code";
    EXPECT_EQ(test::count_of(h->out.text(), "   3 = 5 sec      10 = 10 imn      16 = 4 hr\n"),
              static_cast<std::size_t>(c.helps));
  }
}

// Periods are printed with one decimal in five characters: 999.94 becomes "999.9", while 1440
// would need the six of "1440.0" and gives "*****". Zero and negative periods are accepted. The
// help code also works as 8.888e3, and the units letters in either case.
TEST(ColumnQuestions, MinimumAndMaximumPeriods) {
  struct {
    std::vector<std::string> minimum;
    std::vector<std::string> maximum;
    const char* min_field;
    const char* min_units;
    const char* max_field;
    const char* max_units;
  } cases[] = {
      {{"c", "1.5", "h"}, {"c", "1.5", "M"}, "  1.5", "EDCS_UNITS_HOUR", "  1.5",
       "EDCS_UNITS_MINUTE"},
      {{"c", "1440", "m"}, {"c", "24", "d"}, "*****", "EDCS_UNITS_MINUTE", " 24.0",
       "EDCS_UNITS_DAY"},
      {{"c", "0", "D"}, {"c", "-2", "H"}, "  0.0", "EDCS_UNITS_DAY", " -2.0", "EDCS_UNITS_HOUR"},
      {{"c", "8888", "6", "x", "h"}, {"c", "8.888e3", "999.94", "h"}, "  6.0", "EDCS_UNITS_HOUR",
       "999.9", "EDCS_UNITS_HOUR"},
  };
  for (const auto& c : cases) {
    ColumnAnswers answers;
    answers.follow_ups[7] = c.minimum;
    answers.follow_ups[8] = c.maximum;
    auto h = run_columns(answers);
    auto lines = test::meta_lines(h->file());
    ASSERT_EQ(lines.size(), 47u);
    EXPECT_EQ(lines[9].substr(0, 38), "EDCS_AC_AIR_TEMPERATURE_MINIMUM_PERIOD");
    EXPECT_EQ(lines[9].substr(52, 5), c.min_field);
    EXPECT_EQ(units_of(lines[9]), c.min_units);
    EXPECT_EQ(lines[11].substr(0, 38), "EDCS_AC_AIR_TEMPERATURE_MAXIMUM_PERIOD");
    EXPECT_EQ(lines[11].substr(52, 5), c.max_field);
    EXPECT_EQ(units_of(lines[11]), c.max_units);
  }
}

// Topic 19 does not appear in kTopics because it belongs to the period follow-up and not to a
// column question. Its text is spelled out here, so a change of wording fails this test.
TEST(ColumnQuestions, PeriodHelpIsTopicNineteen) {
  ColumnAnswers answers;
  answers.follow_ups[8] = {"c", "8888", "1", "h"};
  auto h = run_columns(answers);
  const std::string prompt =
      "\n Enter the TIME PERIOD for the Maximum Air Temperature. NOTE: Enter the\n"
      " actual time value...";
  EXPECT_NE(h->out.text().find(prompt +
                               "\n Enter the actual time period for which the minimum and "
                               "maximum measured\n air temperature are given. The units of "
                               "measurement will be entered next.\n\n" +
                               prompt),
            std::string::npos);
}

// The scale picks the units, 1 for UNITLESS and 2 for PERCENT, and is not recorded itself. This
// question has no help, so 8888 is refused like 0, 3, 100 and -901. 1.9 loses its fraction and
// counts as 1.
TEST(ColumnQuestions, HumidityScale) {
  struct {
    std::vector<std::string> scale;
    const char* units;
    int refusals;
  } cases[] = {
      {{"1"}, "EDCS_UNITS_UNITLESS", 0},
      {{"2"}, "EDCS_UNITS_PERCENT", 0},
      {{"0", "3", "100", "-901", "8888", "1"}, "EDCS_UNITS_UNITLESS", 5},
      {{"1.9"}, "EDCS_UNITS_UNITLESS", 0},
  };
  const std::string prompt =
      "\n If the Relative Humidity values are between 0 and 1: enter 1.\n"
      " If the Relative Humidity values are between 0 and 100: enter 2...";
  for (const auto& c : cases) {
    ColumnAnswers answers;
    answers.columns[9] = "4";
    answers.follow_ups[9] = c.scale;
    auto h = run_columns(answers);
    auto lines = test::meta_lines(h->file());
    EXPECT_EQ(lines[12].substr(0, 25), "EDCS_AC_RELATIVE_HUMIDITY");
    EXPECT_EQ(value_of(lines[12]), "   4") << "the column, not the scale";
    EXPECT_EQ(units_of(lines[12]), c.units);
    const std::string& out = h->out.text();
    // Neighbouring refusals share a prompt, so the matches overlap: five refusals print six
    // prompts and must count as 5. That relies on count_of counting overlapping matches.
    EXPECT_EQ(test::count_of(out, prompt + " Variable out of range, try again.\n" + prompt),
              static_cast<std::size_t>(c.refusals));
    EXPECT_EQ(out.find("relative humidity is the ratio"), std::string::npos) << "no help";
  }
}

TEST(ColumnQuestions, ScaleIsItsOwnVariableAndOutlivesTheQuestion) {
  ColumnAnswers answers;
  // A slash is a null answer and leaves the variable as it was. UNITLESS below can come from the
  // preset scale of 1 but not from the 77 in `integer`. The harness is built by hand because
  // run_columns has no way to preset these values.
  answers.follow_ups[9] = {"/"};
  test::Harness h(answers.text());
  h.answers.data_columns = 50;
  h.answers.scale = 1;  // as an earlier met file left it
  h.answers.integer = 77;
  Session session = h.session();
  column_sections(session);
  auto lines = test::meta_lines(h.file());
  EXPECT_EQ(units_of(lines[12]), "EDCS_UNITS_UNITLESS");
  EXPECT_EQ(h.answers.scale, 1);
}

// A refused answer is followed by the one meant to be accepted. If a duplicate were taken, the
// spare line would go to the next question and shift the records checked below.
TEST(ColumnQuestions, ColumnsMustDifferWithinAMetFile) {
  ColumnAnswers answers;
  answers.columns[0] = "0";         // YEAR takes 0
  answers.columns[1] = "0\n1";      // DAY refuses 0
  answers.columns[7] = "5";         // minimum
  answers.columns[8] = "5\n6";      // maximum equal to the minimum is refused
  answers.columns[11] = "1\n-901";  // depression equal to the day column
  answers.columns[43] = "51\n50";   // beyond the 50 data columns
  auto h = run_columns(answers);
  auto lines = test::meta_lines(h->file());
  ASSERT_EQ(lines.size(), 47u);
  EXPECT_EQ(value_of(lines[0]), "   0");
  EXPECT_EQ(value_of(lines[1]), "   1");
  EXPECT_EQ(value_of(lines[8]), "   5");
  EXPECT_EQ(value_of(lines[10]), "   6");
  EXPECT_EQ(value_of(lines[15]), "-901");
  EXPECT_EQ(value_of(lines[46]), "  50");
  // Refused answers use up no slot: after four refusals the last question still lands in slot 44.
  EXPECT_EQ(h->registry.slots[44], 50);
  EXPECT_EQ(h->registry.next_slot, 44);
}

TEST(ColumnQuestions, KeywordsAsWritten) {
  auto h = run_columns(ColumnAnswers{});
  auto lines = test::meta_lines(h->file());
  const char* keywords[] = {
      "EDCS_AC_YEAR_COMMON_ERA", "EDCS_AC_DAY_OF_YEAR", "EDCS_AC_HOUR_OF_DAY",
      "EDCS_AC_MINUTE_OF_HOUR", "EDCS_AC_ATMOSPHERIC_PRESSURE", "EDCS_AC_AIR_TEMPERATURE",
      "EDCS_AC_AIR_TEMPERATURE_MEAN", "EDCS_AC_AVERAGING_PERIOD",
      "EDCS_AC_AIR_TEMPERATURE_MINIMUM", "EDCS_AC_AIR_TEMPERATURE_MINIMUM_PERIOD",
      "EDCS_AC_AIR_TEMPERATURE_MAXIMUM", "EDCS_AC_AIR_TEMPERATURE_MAXIMUM_PERIOD",
      "EDCS_AC_RELATIVE_HUMIDITY", "EDCS_AC_DEWPOINT_TEMPERATURE", "EDCS_AC_DEWPOINT_DEPRESSION",
      "EDCS_AC_WIND_SPEED", "EDCS_AC_WIND_DIRECTION", "EDCS_AC_PRECIPITATION_RATE",
      "EDCS_AC_PRECIPITATION_TYPE", "EDCS_AC_PRECIPITATION_ACCUMULATED",
      "EDCS_AC_PRECIPITATION_RATE_SNOW", "EDCS_AC_PRECIPITATION_TYPE_SNOW",
      "EDCS_AC_PRECIPITATION_ACCUMULATED_SNOW", "EDCS_AC_CLOUD_COVER_FRACTION_LOW",
      "EDCS_AC_CLOUD_LOW_TYPE", "EDCS_AC_CLOUD_BASE_HEIGHT_LOW_LEVEL",
      "EDCS_AC_CLOUD_COVER_FRACTION_MIDDLE", "EDCS_AC_CLOUD_MIDDLE_TYPE",
      "EDCS_AC_CLOUD_BASE_HEIGHT_MIDDLE_LEVEL", "EDCS_AC_CLOUD_COVER_FRACTION_HIGH",
      "EDCS_AC_CLOUD_HIGH_TYPE", "EDCS_AC_CLOUD_BASE_HEIGHT_HIGH_LEVEL",
      "RADIATION_SOLAR_GLOBAL", "EDCS_AC_RADIATION_SOLAR_DIRECT",
      "EDCS_AC_RADIATION_SOLAR_DIFFUSED", "RADIATION_SOLAR_REFLECTED",
      "EDCS_AC_RADIATION_HEAT_FLUX_INFRARED", "RADIATION_HEAT_FLUX_INFRARED_REFLECTED",
      "EDCS_AC_ANGLE_ELEVATION_SOLAR_HORIZONTAL", "EDCS_AC_ANGLE_AZIMUTH_SOLAR_TRUE_NORTH",
      "EDCS_AC_SOIL_TEMPERATURE_SURFACE_LAYER", "EDCS_AC_PRECIPITATION_SNOW_DEPTH",
      "EDCS_AC_PRECIPITATION_SNOW_DEPTH_EQUIVALENT", "EDCS_AC_DENSITY_MATERIAL",
      "PRECIPITATION_DIAMETER", "VISIBILITY_DISTANCE", "VISIBILITY_TYPE"};
  ASSERT_EQ(lines.size(), std::size(keywords));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string keyword = keywords[i];
    // One character more than the keyword is compared, so that a longer keyword cannot match by
    // its beginning, as EDCS_AC_AIR_TEMPERATURE_MEAN would for EDCS_AC_AIR_TEMPERATURE.
    EXPECT_EQ(lines[i].substr(0, keyword.size() + 1), keyword + " ");
  }
  EXPECT_EQ(units_of(lines[16]), "EDCS_UNITS_DECREE_ARC");
  EXPECT_EQ(units_of(lines[38]), "EDCS_UNITS_DEGREE_ARC");
  EXPECT_EQ(units_of(lines[4]), "EDCS_UNITS_MILLIBAR");
}

}  // namespace
}  // namespace mkmta
