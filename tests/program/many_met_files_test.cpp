// Runs of the real program through thousands of met files: with few file
// descriptors allowed, every meta file is still whole, and the memory the
// program needs does not grow with the number of met files.

#include <signal.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/launch.h"
#include "support/temp_dir.h"

namespace mkmta {
namespace {

using test::read_file;
using test::TempDir;
using test::write_file;

// Open files the program may hold: far fewer than the met files of a run.
constexpr rlim_t kOpenFileLimit = 64;

// The answers of met file `number` after its meta file name: every question
// answered once, -901 for most columns, one letter from most units tables.
// The number of observations is the met file's number, so that each meta
// file differs from every other one.
std::string met_file_answers(int number) {
  return "2\n0\n45.25\n-93.5\n250\nm\n-6\n1\nh\n-99\n" + std::to_string(number) +
         "\n3\n1\n2\nm\n2024\n"
         // calendar, clock and pressure
         "1\n2\n3\n-901\n-901\n"
         // air temperature: column, units, then averaging code or period and its units
         "-901\nc\n-901\nk\n20\n-901\nf\n24\nh\n-901\nF\n1.5\nd\n"
         // relative humidity and its scale, dewpoint, depression, wind
         "-901\n2\n-901\nC\n-901\nc\n-901\nm\n-901\n"
         // rain, then snow: rate, type, accumulation
         "-901\nm\n-901\n-901\ni\n-901\nM\n-901\n-901\nI\n"
         // low, middle, high clouds: fraction, type, height
         "-901\n-901\n-901\nk\n-901\n-901\n-901\nK\n-901\n-901\n-901\nm\n"
         // six radiation columns, two solar angles, soil surface temperature
         "-901\n-901\n-901\n-901\n-901\n-901\n-901\n-901\n-901\nK\n"
         // snow depth, water equivalent, density, diameter, visibility
         "-901\nc\n-901\nm\n-901\nk\n-901\nM\n-901\nm\n-901\n";
}

std::string meta_file_name(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "m%04d.mta", number);
  return name;
}

// A run describing met files 1 to `count`, each in its own meta file.
std::string run_answers(int count) {
  std::string answers;
  for (int number = 1; number <= count; ++number) {
    answers += "y\n" + meta_file_name(number) + "\n" + met_file_answers(number);
  }
  return answers + "n\n";
}

// The meta file of met file `number`, from the record layout: keyword from
// column 1, value field ending in column 55 (integers), 57 (one decimal) or
// 58 (two decimals), units keyword from column 61, CR LF.
std::string expected_meta_file(int number) {
  std::string observations = std::to_string(number);
  observations.insert(0, 7 - observations.size(), ' ');  // integer field of width 7
  std::string site =
      "NHRD_LINES                                            2     EDCS_UNITS_UNITLESS\r\n"
      "NSUBHRD_LINES                                         0     EDCS_UNITS_UNITLESS\r\n"
      "EDCS_AC_SPATIAL_GEODETIC_LATITUDE                    45.25  EDCS_UNITS_DEGREE_ARC\r\n"
      "EDCS_AC_SPATIAL_GEODETIC_LONGITUDE                  -93.50  EDCS_UNITS_DEGREE_ARC\r\n"
      "EDCS_CC_TERRAIN_ELEVATION                           250.0   EDCS_UNITS_METER\r\n"
      "GMT-LOCAL_TIME                                       -6.0   EDCS_UNITS_HOUR\r\n"
      "TIME_STEP                                             1.0   EDCS_UNITS_HOUR\r\n"
      "MISSING_FLAG                                        -99.0   EDCS_UNITS_UNITLESS\r\n"
      "NO_OBSERVATIONS                                 #######     EDCS_UNITS_UNITLESS\r\n"
      "NO_DATA_COLUMNS                                       3     EDCS_UNITS_UNITLESS\r\n"
      "NO_POSITIONS                                          1     EDCS_UNITS_UNITLESS\r\n"
      "INSTRUMENT_HEIGHT                                     2.0   EDCS_UNITS_METER\r\n"
      "EDCS_AC_YEAR_COMMON_ERA                            2024     EDCS_UNITS_YEAR\r\n";
  site.replace(site.find("#######"), 7, observations);
  return site +
         "************************Meteorological_Parameter_Column_Number************************\r\n"
         "EDCS_AC_YEAR_COMMON_ERA                               1     EDCS_UNITS_YEAR\r\n"
         "EDCS_AC_DAY_OF_YEAR                                   2     EDCS_UNITS_DAY\r\n"
         "EDCS_AC_HOUR_OF_DAY                                   3     EDCS_UNITS_HOUR\r\n"
         "EDCS_AC_MINUTE_OF_HOUR                             -901     EDCS_UNITS_MINUTE\r\n"
         "EDCS_AC_ATMOSPHERIC_PRESSURE                       -901     EDCS_UNITS_MILLIBAR\r\n"
         "EDCS_AC_AIR_TEMPERATURE                            -901     EDCS_UNITS_DEGREE_CELSIUS\r\n"
         "EDCS_AC_AIR_TEMPERATURE_MEAN                       -901     EDCS_UNITS_KELVIN\r\n"
         "EDCS_AC_AVERAGING_PERIOD                             20     EDCS_UNITS_ENUMERATION\r\n"
         "EDCS_AC_AIR_TEMPERATURE_MINIMUM                    -901     EDCS_UNITS_DEGREE_FAHRENHEIT\r\n"
         "EDCS_AC_AIR_TEMPERATURE_MINIMUM_PERIOD               24.0   EDCS_UNITS_HOUR\r\n"
         "EDCS_AC_AIR_TEMPERATURE_MAXIMUM                    -901     EDCS_UNITS_DEGREE_FAHRENHEIT\r\n"
         "EDCS_AC_AIR_TEMPERATURE_MAXIMUM_PERIOD                1.5   EDCS_UNITS_DAY\r\n"
         "EDCS_AC_RELATIVE_HUMIDITY                          -901     EDCS_UNITS_PERCENT\r\n"
         "EDCS_AC_DEWPOINT_TEMPERATURE                       -901     EDCS_UNITS_DEGREE_CELSIUS\r\n"
         "EDCS_AC_DEWPOINT_DEPRESSION                        -901     EDCS_UNITS_DEGREE_CELSIUS\r\n"
         "EDCS_AC_WIND_SPEED                                 -901     EDCS_UNITS_METERS_PER_SECOND\r\n"
         "EDCS_AC_WIND_DIRECTION                             -901     EDCS_UNITS_DECREE_ARC\r\n"
         "EDCS_AC_PRECIPITATION_RATE                         -901     EDCS_UNITS_MILLIMETERS_PER_HOUR\r\n"
         "EDCS_AC_PRECIPITATION_TYPE                         -901     EDCS_UNITS_ENUMERATION\r\n"
         "EDCS_AC_PRECIPITATION_ACCUMULATED                  -901     EDCS_UNITS_INCH\r\n"
         "EDCS_AC_PRECIPITATION_RATE_SNOW                    -901     EDCS_UNITS_MILLIMETERS_PER_HOUR\r\n"
         "EDCS_AC_PRECIPITATION_TYPE_SNOW                    -901     EDCS_UNITS_ENUMERATION\r\n"
         "EDCS_AC_PRECIPITATION_ACCUMULATED_SNOW             -901     EDCS_UNITS_INCH\r\n"
         "EDCS_AC_CLOUD_COVER_FRACTION_LOW                   -901     EDCS_UNITS_UNITLESS\r\n"
         "EDCS_AC_CLOUD_LOW_TYPE                             -901     EDCS_UNITS_ENUMERATION\r\n"
         "EDCS_AC_CLOUD_BASE_HEIGHT_LOW_LEVEL                -901     EDCS_UNITS_KILOMETER\r\n"
         "EDCS_AC_CLOUD_COVER_FRACTION_MIDDLE                -901     EDCS_UNITS_UNITLESS\r\n"
         "EDCS_AC_CLOUD_MIDDLE_TYPE                          -901     EDCS_UNITS_ENUMERATION\r\n"
         "EDCS_AC_CLOUD_BASE_HEIGHT_MIDDLE_LEVEL             -901     EDCS_UNITS_KILOMETER\r\n"
         "EDCS_AC_CLOUD_COVER_FRACTION_HIGH                  -901     EDCS_UNITS_UNITLESS\r\n"
         "EDCS_AC_CLOUD_HIGH_TYPE                            -901     EDCS_UNITS_ENUMERATION\r\n"
         "EDCS_AC_CLOUD_BASE_HEIGHT_HIGH_LEVEL               -901     EDCS_UNITS_MILE\r\n"
         "RADIATION_SOLAR_GLOBAL                             -901     EDCS_UNITS_WATTS_PER_SQUARE_METER\r\n"
         "EDCS_AC_RADIATION_SOLAR_DIRECT                     -901     EDCS_UNITS_WATTS_PER_SQUARE_METER\r\n"
         "EDCS_AC_RADIATION_SOLAR_DIFFUSED                   -901     EDCS_UNITS_WATTS_PER_SQUARE_METER\r\n"
         "RADIATION_SOLAR_REFLECTED                          -901     EDCS_UNITS_WATTS_PER_SQUARE_METER\r\n"
         "EDCS_AC_RADIATION_HEAT_FLUX_INFRARED               -901     EDCS_UNITS_WATTS_PER_SQUARE_METER\r\n"
         "RADIATION_HEAT_FLUX_INFRARED_REFLECTED             -901     EDCS_UNITS_WATTS_PER_SQUARE_METER\r\n"
         "EDCS_AC_ANGLE_ELEVATION_SOLAR_HORIZONTAL           -901     EDCS_UNITS_DEGREE_ARC\r\n"
         "EDCS_AC_ANGLE_AZIMUTH_SOLAR_TRUE_NORTH             -901     EDCS_UNITS_DEGREE_ARC\r\n"
         "EDCS_AC_SOIL_TEMPERATURE_SURFACE_LAYER             -901     EDCS_UNITS_KELVIN\r\n"
         "EDCS_AC_PRECIPITATION_SNOW_DEPTH                   -901     EDCS_UNITS_CENTIMETER\r\n"
         "EDCS_AC_PRECIPITATION_SNOW_DEPTH_EQUIVALENT        -901     EDCS_UNITS_MILLIMETER\r\n"
         "EDCS_AC_DENSITY_MATERIAL                           -901     EDCS_UNITS_KILOGRAMS_PER_CUBIC_METER\r\n"
         "PRECIPITATION_DIAMETER                             -901     EDCS_UNITS_MILLIMETER\r\n"
         "VISIBILITY_DISTANCE                                -901     EDCS_UNITS_MILE\r\n"
         "VISIBILITY_TYPE                                    -901     EDCS_UNITS_ENUMERATION\r\n";
}

struct Finished {
  int status = -1;     // wait status
  long peak_kb = -1;   // peak resident memory, from /proc at the program's exit
  std::string err;
};

// The program's peak resident memory in kB (VmHWM of /proc/<pid>/status).
long peak_resident_kb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string field;
  long value = -1;
  while (status >> field) {
    if (field == "VmHWM:") {
      status >> value;
      break;
    }
  }
  return value;
}

// Runs the program in `folder` on `input`, standard output discarded, with
// at most kOpenFileLimit open files. With `measure_peak`, its peak memory is
// read when it exits, stopped by ptrace before its memory is released. (The
// ru_maxrss of wait4 would not do: a forked child counts the memory of this
// whole test process until it execs, which hides the program's own peak.)
Finished run_program(const std::string& folder, const std::string& input, bool measure_peak) {
  TempDir work;
  const std::string in_path = work.file("answers");
  const std::string err_path = work.file("stderr");
  write_file(in_path, input);
  Finished finished;
  pid_t pid = test::start({.folder = folder,
                           .stdin_path = in_path,
                           .out = test::Launch::Out::kDiscarded,
                           .err_path = err_path,
                           .open_file_limit = kOpenFileLimit,
                           .traced = measure_peak})
                  .pid;
  int status = test::wait_status(pid);
  if (!WIFSTOPPED(status)) {  // ended: not traced, or failed before the program started
    finished.status = status;
    finished.err = read_file(err_path);
    return finished;
  }
  // Stopped at the exec: from now on, stop again when the program exits.
  ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL);
  ::ptrace(PTRACE_CONT, pid, nullptr, nullptr);
  for (;;) {
    status = test::wait_status(pid);
    if (!WIFSTOPPED(status)) break;
    long signal = 0;
    if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
      finished.peak_kb = peak_resident_kb(pid);
    } else {
      signal = WSTOPSIG(status);  // a signal for the program: pass it on
    }
    ::ptrace(PTRACE_CONT, pid, nullptr, reinterpret_cast<void*>(signal));
  }
  finished.status = status;
  finished.err = read_file(err_path);
  return finished;
}

// How a wait status says the child ended.
std::string ending(int status) {
  if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
  return "wait status " + std::to_string(status);
}

// Runs `count` met files; checks the outcome and, with `check_files`, every
// meta file.
Finished run_and_check(int count, bool measure_peak, bool check_files) {
  TempDir dir;
  Finished finished = run_program(dir.path(), run_answers(count), measure_peak);
  EXPECT_EQ(ending(finished.status), "exit status 0");
  EXPECT_EQ(finished.err, "");
  if (measure_peak) {
    EXPECT_GT(finished.peak_kb, 0) << "peak memory not read";
  }
  if (!check_files) return finished;

  auto files = std::distance(std::filesystem::directory_iterator(dir.path()),
                             std::filesystem::directory_iterator());
  EXPECT_EQ(files, count) << "files in the meta file folder";
  int wrong = 0;
  for (int number = 1; number <= count; ++number) {
    std::string name = meta_file_name(number);
    std::string bytes = read_file(dir.file(name));
    if (bytes != expected_meta_file(number) && ++wrong <= 3) {
      ADD_FAILURE() << name << " is not whole or not its own:\n" << bytes;
    }
  }
  EXPECT_EQ(wrong, 0) << "meta files that differ from the expected ones";
  return finished;
}

TEST(ManyMetFiles, EveryMetaFileWholeWithSixtyFourOpenFilesAllowed) {
  run_and_check(2000, false, true);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

TEST(ManyMetFiles, MemoryDoesNotGrowWithTheNumberOfMetFiles) {
  if (kAddressSanitizer) {
    // Its quarantine keeps freed memory, and its leak check cannot run
    // under ptrace: the peak would be the sanitizer's, not the program's.
    GTEST_SKIP() << "not measured in an AddressSanitizer build";
  }
  Finished small = run_and_check(200, true, false);
  Finished large = run_and_check(2000, true, false);
  // Nothing is kept from one met file to the next: ten times the met files,
  // the same memory within a small margin.
  EXPECT_LE(large.peak_kb, small.peak_kb + 1024)
      << "peak memory " << small.peak_kb << " kB for 200 met files, " << large.peak_kb
      << " kB for 2000";
}

}  // namespace
}  // namespace mkmta
