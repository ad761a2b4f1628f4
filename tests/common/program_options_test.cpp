// The options every program takes: --help and --version, and "--" that ends
// the options; read anywhere in the command line as the companions do.

#include "common/program_options.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace mkmta {
namespace {

using Arguments = std::vector<std::string>;

TEST(RequestOf, OnlyTheTwoLongOptionsAskForAText) {
  EXPECT_EQ(request_of("--help"), Request::kHelp);
  EXPECT_EQ(request_of("--version"), Request::kVersion);
  for (const char* other : {"-h", "--", "-", "", "--helpful", "--help=1", "help", "--Version"}) {
    EXPECT_EQ(request_of(other), Request::kRun) << other;
  }
}

// What read_options() handed on: operands as they are, options as
// "index:argument" with the value an option takes from the next argument.
struct Reading {
  Request request;
  Arguments operands;
  Arguments options;
};

// Options ending in "=" in this test take the next argument as their value.
Reading read(const Arguments& arguments) {
  Reading reading{Request::kRun, {}, {}};
  OptionReaders readers{
      .operand = [&](const std::string& operand) { reading.operands.push_back(operand); },
      .option =
          [&](std::size_t& i) {
            std::string seen = std::to_string(i) + ":" + arguments[i];
            if (arguments[i].ends_with("=")) seen += arguments.at(++i);
            reading.options.push_back(seen);
          },
  };
  reading.request = read_options(arguments, readers);
  return reading;
}

TEST(ReadOptions, HandsOnOperandsAndOptionsInOrder) {
  struct {
    Arguments arguments;
    Request request;
    Arguments operands;
    Arguments options;
  } cases[] = {
      {{}, Request::kRun, {}, {}},
      {{"a.mta"}, Request::kRun, {"a.mta"}, {}},
      {{"-", "", "a"}, Request::kRun, {"-", "", "a"}, {}},
      {{"--help"}, Request::kHelp, {}, {}},
      {{"-h"}, Request::kHelp, {}, {}},
      {{"--version"}, Request::kVersion, {}, {}},
      // Anywhere, and help before the version whatever their order.
      {{"a.mta", "--version", "--help"}, Request::kHelp, {"a.mta"}, {}},
      {{"--version", "-h"}, Request::kHelp, {}, {}},
      // The other options, with the value taken from the next argument.
      {{"--x", "a", "--y=", "b", "c"}, Request::kRun, {"a", "c"}, {"0:--x", "2:--y=b"}},
      {{"--y=", "--help"}, Request::kRun, {}, {"0:--y=--help"}},
      {{"-hv", "--helpful"}, Request::kRun, {}, {"0:-hv", "1:--helpful"}},
      // After "--" nothing is an option, "--" included.
      {{"--", "--help", "-h", "--", "--x"}, Request::kRun, {"--help", "-h", "--", "--x"}, {}},
      {{"--x", "--", "--version"}, Request::kRun, {"--version"}, {"0:--x"}},
  };
  for (const auto& c : cases) {
    std::string shown = ::testing::PrintToString(c.arguments);
    Reading reading = read(c.arguments);
    EXPECT_EQ(reading.request, c.request) << shown;
    EXPECT_EQ(reading.operands, c.operands) << shown;
    EXPECT_EQ(reading.options, c.options) << shown;
  }
}

TEST(ReadOptions, WhatAReaderThrowsEndsTheReadingEvenAfterHelp) {
  Arguments seen;
  OptionReaders readers{
      .operand = [&](const std::string& operand) { seen.push_back(operand); },
      .option = [](std::size_t&) { throw std::runtime_error("unknown option"); },
  };
  EXPECT_THROW(read_options({"--help", "a", "--bad", "b"}, readers), std::runtime_error);
  EXPECT_EQ(seen, Arguments{"a"});
}

TEST(ShowText, WritesAndFlushesAndTellsWhetherItGotOut) {
  std::ostringstream out;
  EXPECT_TRUE(show_text(out, "usage: x\n"));
  EXPECT_EQ(out.str(), "usage: x\n");
  std::ostringstream broken;
  broken.setstate(std::ios::badbit);
  EXPECT_FALSE(show_text(broken, "usage: x\n"));
}

}  // namespace
}  // namespace mkmta
