#pragma once

// Rows and names lines of met files with their fields, numbers and names
// worked out by hand: every reader of a met-file line is tested on them.

#include <optional>
#include <string>
#include <vector>

namespace mkmta::met::testing {

struct RowCase {
  std::string name;                          // unique, letters digits and underscores only
  std::string line;                          // the row, without its '\n'
  std::vector<std::string> fields;           // each field's bytes as written
  std::vector<std::optional<double>> numbers;  // per field: its value, or nullopt when not a number
  std::vector<std::string> texts;            // per field: its text once unquoted
};

struct NamesCase {
  std::string name;
  std::string line;                 // the names line, without its '\n'
  bool comma_rows;                  // whether the file's data rows hold commas
  std::vector<std::string> names;
};

inline const std::vector<RowCase>& row_cases() {
  constexpr auto none = std::nullopt;
  static const std::vector<RowCase> cases = {
      // --- blanks ---
      {"single_blank", "1 2", {"1", "2"}, {1, 2}, {"1", "2"}},
      {"run_of_blanks", "1   2      3", {"1", "2", "3"}, {1, 2, 3}, {"1", "2", "3"}},
      {"tabs", "1\t2\t\t3", {"1", "2", "3"}, {1, 2, 3}, {"1", "2", "3"}},
      {"blanks_and_tabs_mixed", "a \t b\t \tc", {"a", "b", "c"}, {none, none, none}, {"a", "b", "c"}},
      {"leading_trailing_blanks", "  \t7 8 \t ", {"7", "8"}, {7, 8}, {"7", "8"}},

      // --- commas ---
      {"commas", "1,2,3", {"1", "2", "3"}, {1, 2, 3}, {"1", "2", "3"}},
      {"blanks_around_commas", "1 , 2 ,\t3", {"1", "2", "3"}, {1, 2, 3}, {"1", "2", "3"}},
      {"empty_between_commas", "1,,2", {"1", "", "2"}, {1, none, 2}, {"1", "", "2"}},
      // a blank between two commas still leaves one empty field
      {"blank_between_commas", "1, ,2", {"1", "", "2"}, {1, none, 2}, {"1", "", "2"}},
      {"leading_comma", ",1,2", {"", "1", "2"}, {none, 1, 2}, {"", "1", "2"}},
      {"leading_comma_then_blank", ", 1", {"", "1"}, {none, 1}, {"", "1"}},
      // a final comma adds no empty field, two of them add one
      {"trailing_comma", "5,", {"5"}, {5}, {"5"}},
      {"two_trailing_commas", "5,,", {"5", ""}, {5, none}, {"5", ""}},
      {"lone_comma", ",", {""}, {none}, {""}},
      // a comma may sit between blank-separated fields
      {"mixed_separators", "1 ,2 3,, 4", {"1", "2", "3", "", "4"}, {1, 2, 3, none, 4},
       {"1", "2", "3", "", "4"}},

      // --- empty lines and CR LF ---
      {"empty_line", "", {}, {}, {}},
      {"blank_line", " \t \r", {}, {}, {}},
      {"cr_at_end", "1 2\r", {"1", "2"}, {1, 2}, {"1", "2"}},
      {"cr_after_comma", "1,2,\r", {"1", "2"}, {1, 2}, {"1", "2"}},
      {"cr_after_quoted", "1,\"x, y\"\r", {"1", "\"x, y\""}, {1, none}, {"1", "x, y"}},

      // --- quoted fields ---
      {"quoted_with_blanks", "\"New York\" 5", {"\"New York\"", "5"}, {none, 5}, {"New York", "5"}},
      {"quoted_with_comma", "\"a,b\",c", {"\"a,b\"", "c"}, {none, none}, {"a,b", "c"}},
      {"quoted_with_tab", "\"a\tb\" c", {"\"a\tb\"", "c"}, {none, none}, {"a\tb", "c"}},
      {"quoted_after_comma_blank", "1, \"a b\"", {"1", "\"a b\""}, {1, none}, {"1", "a b"}},
      {"quoted_around_comma", "  \"a\" , 'b'", {"\"a\"", "'b'"}, {none, none}, {"a", "b"}},
      {"doubled_quotes", "\"say \"\"hi\"\"\" x", {"\"say \"\"hi\"\"\"", "x"}, {none, none},
       {"say \"hi\"", "x"}},
      // a doubled mark with blanks and a comma after it does not close the field
      {"doubled_quote_then_blank", "\"a \"\" b, c\",2", {"\"a \"\" b, c\"", "2"}, {none, 2},
       {"a \" b, c", "2"}},
      // four marks: open, one doubled mark, close
      {"only_doubled_quote", "\"\"\"\" x", {"\"\"\"\"", "x"}, {none, none}, {"\"", "x"}},
      {"other_quote_inside", "\"it's\" 'a \"b\" c'", {"\"it's\"", "'a \"b\" c'"}, {none, none},
       {"it's", "a \"b\" c"}},
      {"single_quoted", "'x y',2", {"'x y'", "2"}, {none, 2}, {"x y", "2"}},
      {"single_doubled", "'it''s' 1", {"'it''s'", "1"}, {none, 1}, {"it's", "1"}},
      // only the field's own mark is undoubled
      {"doubled_other_mark_kept", "\"a\"\"b\" 'c\"\"d'", {"\"a\"\"b\"", "'c\"\"d'"}, {none, none},
       {"a\"b", "c\"\"d"}},
      {"quoted_numbers", "\"5.0\" '7' 5.0", {"\"5.0\"", "'7'", "5.0"}, {none, none, 5.0},
       {"5.0", "7", "5.0"}},
      {"quoted_empty", "\"\",'',1", {"\"\"", "''", "1"}, {none, none, 1}, {"", "", "1"}},
      {"toa5_row", "\"2014-04-11 00:00:00\",1,13.27,\"OK\"",
       {"\"2014-04-11 00:00:00\"", "1", "13.27", "\"OK\""}, {none, 1, 13.27, none},
       {"2014-04-11 00:00:00", "1", "13.27", "OK"}},

      // --- bytes stuck after a closing quote, stray and unclosed quotes ---
      {"stuck_after_quote", "\"ab\"cd x", {"\"ab\"cd", "x"}, {none, none}, {"abcd", "x"}},
      // text "12" looks numeric but the field is quoted
      {"stuck_digits_after_quote", "\"1\"2,3", {"\"1\"2", "3"}, {none, 3}, {"12", "3"}},
      {"stuck_quote_after_quote", "'a'b'c d", {"'a'b'c", "d"}, {none, none}, {"ab'c", "d"}},
      {"quote_inside_unquoted", "ab\"c d\"", {"ab\"c", "d\""}, {none, none}, {"ab\"c", "d\""}},
      {"unclosed_quote", "1 \"abc  \r", {"1", "\"abc"}, {1, none}, {"1", "abc"}},
      {"unclosed_quote_with_separators", "x,'a, b c", {"x", "'a, b c"}, {none, none},
       {"x", "a, b c"}},
      {"lone_quote", "1 \"", {"1", "\""}, {1, none}, {"1", ""}},

      // --- numbers ---
      {"date_time_words", "2014-04-11 00:00 12.5", {"2014-04-11", "00:00", "12.5"},
       {none, none, 12.5}, {"2014-04-11", "00:00", "12.5"}},
      {"integers", "0 42 -17 +8 007", {"0", "42", "-17", "+8", "007"}, {0, 42, -17, +8, 7.0},
       {"0", "42", "-17", "+8", "007"}},
      {"decimals", "3.14 -0.25 1. .5 -.5 +.5 +2.50",
       {"3.14", "-0.25", "1.", ".5", "-.5", "+.5", "+2.50"},
       {3.14, -0.25, 1., .5, -.5, +.5, +2.50},
       {"3.14", "-0.25", "1.", ".5", "-.5", "+.5", "+2.50"}},
      {"long_fractions", "0.1234567890123456789 3.141592653589793238462643383279 123456789012345.678",
       {"0.1234567890123456789", "3.141592653589793238462643383279", "123456789012345.678"},
       {0.1234567890123456789, 3.141592653589793238462643383279, 123456789012345.678},
       {"0.1234567890123456789", "3.141592653589793238462643383279", "123456789012345.678"}},
      {"exponents", "1e3 2.5E-2 -1E+2 +1.5e+3 1.e5 .5e-3 0e0 1E05",
       {"1e3", "2.5E-2", "-1E+2", "+1.5e+3", "1.e5", ".5e-3", "0e0", "1E05"},
       {1e3, 2.5E-2, -1E+2, +1.5e+3, 1.e5, .5e-3, 0e0, 1E05},
       {"1e3", "2.5E-2", "-1E+2", "+1.5e+3", "1.e5", ".5e-3", "0e0", "1E05"}},
      {"largest_finite", "1e308 1.7976931348623157e308 -2.2250738585072014e-308",
       {"1e308", "1.7976931348623157e308", "-2.2250738585072014e-308"},
       {1e308, 1.7976931348623157e308, -2.2250738585072014e-308},
       {"1e308", "1.7976931348623157e308", "-2.2250738585072014e-308"}},
      {"overflow", "1e999 -1e999 2e308", {"1e999", "-1e999", "2e308"}, {none, none, none},
       {"1e999", "-1e999", "2e308"}},
      {"signs_not_numbers", "+-1 ++1 -+1 + - .", {"+-1", "++1", "-+1", "+", "-", "."},
       {none, none, none, none, none, none}, {"+-1", "++1", "-+1", "+", "-", "."}},
      {"partial_not_numbers", "+. -. .e1 e5 1e 1e+ 1.5e",
       {"+.", "-.", ".e1", "e5", "1e", "1e+", "1.5e"},
       {none, none, none, none, none, none, none},
       {"+.", "-.", ".e1", "e5", "1e", "1e+", "1.5e"}},
      {"nan_inf", "nan inf NaN INF -inf infinity +nan",
       {"nan", "inf", "NaN", "INF", "-inf", "infinity", "+nan"},
       {none, none, none, none, none, none, none},
       {"nan", "inf", "NaN", "INF", "-inf", "infinity", "+nan"}},
      {"junk_not_numbers", "0x10 5.0.1 12abc 1_000 1e3.5 --1",
       {"0x10", "5.0.1", "12abc", "1_000", "1e3.5", "--1"},
       {none, none, none, none, none, none},
       {"0x10", "5.0.1", "12abc", "1_000", "1e3.5", "--1"}},
      {"negative_zero", "-0 -0.0 +0 0.000", {"-0", "-0.0", "+0", "0.000"},
       {-0.0, -0.0, 0.0, 0.000}, {"-0", "-0.0", "+0", "0.000"}},

      // --- long fields ---
      // 3000 sevens overflow to infinity: not a number
      {"long_number_overflow", "1 " + std::string(3000, '7'), {"1", std::string(3000, '7')},
       {1, none}, {"1", std::string(3000, '7')}},
      {"long_number_leading_zeros", std::string(3000, '0') + "12.5",
       {std::string(3000, '0') + "12.5"}, {12.5}, {std::string(3000, '0') + "12.5"}},
      {"long_fraction_digits", "0." + std::string(3000, '5'), {"0." + std::string(3000, '5')},
       {0.5555555555555555555555555}, {"0." + std::string(3000, '5')}},
      {"long_text", std::string(5000, 'x') + ",2", {std::string(5000, 'x'), "2"}, {none, 2},
       {std::string(5000, 'x'), "2"}},
      {"long_quoted", "\"" + std::string(3000, 'a') + ", " + std::string(3000, 'b') + "\" 1",
       {"\"" + std::string(3000, 'a') + ", " + std::string(3000, 'b') + "\"", "1"}, {none, 1},
       {std::string(3000, 'a') + ", " + std::string(3000, 'b'), "1"}},

      // 100 fields 0..99, separated alternately by a blank and a comma
      [] {
        RowCase c{"many_fields", "", {}, {}, {}};
        for (int i = 0; i < 100; ++i) {
          if (i > 0) c.line += (i % 2 == 1) ? " " : ",";
          c.line += std::to_string(i);
          c.fields.push_back(std::to_string(i));
          c.numbers.push_back(static_cast<double>(i));
          c.texts.push_back(std::to_string(i));
        }
        return c;
      }(),
  };
  return cases;
}

inline const std::vector<NamesCase>& names_cases() {
  static const std::vector<NamesCase> cases = {
      // --- comma rows: split at commas only ---
      {"csv_names_with_blanks", "Date (MM/DD/YYYY),Time (HH:MM),Dry-bulb (C)", true,
       {"Date (MM/DD/YYYY)", "Time (HH:MM)", "Dry-bulb (C)"}},
      {"csv_quoted_comma", "\"Temp, air (C)\",RH (%)", true, {"Temp, air (C)", "RH (%)"}},
      {"csv_doubled_quotes", "\"say \"\"hi\"\"\",x", true, {"say \"hi\"", "x"}},
      {"csv_single_quoted", "'it''s',b", true, {"it's", "b"}},
      {"csv_blanks_around", "  a , b\t,c  ", true, {"a", "b", "c"}},
      // blanks outside the quotes are trimmed, those inside are kept
      {"csv_blanks_inside_quotes", "\" a,b \" , c", true, {" a,b ", "c"}},
      {"csv_tab_inside_name", "a\tb,c d", true, {"a\tb", "c d"}},
      {"csv_quote_inside_name", "Wind \"avg\" (m/s),x", true, {"Wind \"avg\" (m/s)", "x"}},
      {"csv_trailing_comma", "a,b,", true, {"a", "b"}},
      {"csv_empty_name", "a,,b", true, {"a", "", "b"}},
      {"csv_leading_comma", ",x,y", true, {"", "x", "y"}},
      {"csv_lone_comma", ",", true, {""}},
      {"csv_r_style", "\"\",\"x\",\"y\"", true, {"", "x", "y"}},
      {"csv_toa5_units", "\"TS\",\"RN\",\"Deg C\",\"Volts\"", true, {"TS", "RN", "Deg C", "Volts"}},
      {"csv_cr", "a,\"b c\"\r", true, {"a", "b c"}},
      {"csv_cr_after_trailing_comma", "a,b, \r", true, {"a", "b"}},

      // --- blank-separated rows: split as a data row ---
      {"blank_names_quoted", "Year Month \"Air temp, dry\" 'Wind speed'", false,
       {"Year", "Month", "Air temp, dry", "Wind speed"}},
      {"blank_names_tabs_cr", "\tx   y\t z \r", false, {"x", "y", "z"}},
      {"blank_names_commas", "a, b,,c,", false, {"a", "b", "", "c"}},
      {"blank_names_doubled", "\"a \"\"b\"\"\" c", false, {"a \"b\"", "c"}},
  };
  return cases;
}

}  // namespace mkmta::met::testing
