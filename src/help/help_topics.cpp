// The 43 help texts, indexed by topic number. Each line is written as it
// stands, leading blanks included; the program adds no line breaks of its own.
// The texts are reproduced byte for byte as users know them, historic
// misspellings ("seperate", "imn") and double blanks included: do not fix them.
#include "help/help_topics.h"

namespace mkmta {
namespace {
// Each element is one output line, and show_help() adds the line ends and the empty lines around
// the text, so the tables hold neither. Array sizes are deduced, so a line can be added without
// changing a count. Keep the comma after every string: without it the compiler joins two
// neighbouring literals into one line and reports nothing. The arrays and literals live for the
// whole run, so views of them stay valid.
constexpr std::string_view kTopic0[] = {
    "No help available.",
};
constexpr std::string_view kTopic1[] = {
    " Make sure that you include the column names and units and all blank lines",
    " in the total number of header lines.",
};
constexpr std::string_view kTopic2[] = {
    " The values range from +90 to -90 and must be in decimal form, to 2 places.",
};
constexpr std::string_view kTopic3[] = {
    " The values range from +180 to -180 and must be in decimal form, to 2 places.",
};
// One element, so one output line however wide it is; splitting the string would put an extra line
// end into the output.
constexpr std::string_view kTopic4[] = {
    " The elevation may be above (+) or below (-) sea level in either meters or feet. You will be asked for the units of  measurement next.",
};
constexpr std::string_view kTopic5[] = {
    " This should be a positive number between 0 and 24 hours.",
};
// The text announces a units question, so it holds only while that question directly follows the
// time step.
constexpr std::string_view kTopic6[] = {
    " The time step units should be in minutes or hours. You will be asked for",
    " the units next.",
};
constexpr std::string_view kTopic7[] = {
    " The missing data flag should be the same for the whole data set.",
};
// The limit is only text here and this table enforces nothing. As a number, 9,999,999 fits the
// signed 32-bit range that read_integer() accepts.
constexpr std::string_view kTopic8[] = {
    " This is the number of actual data lines in the met file.",
    " The maximum number of lines is 9,999,999.",
};
constexpr std::string_view kTopic9[] = {
    " This is the number of columns of data in the met file.",
    " Maximum number of columns is 999.",
};
constexpr std::string_view kTopic10[] = {
    " Enter the instrument height at which the air temperature, wind and dew point",
    " temperature or relative humidity were measured.",
};
constexpr std::string_view kTopic11[] = {
    " This should be a 4 digit value.",
};
// Belongs together with topic 13. A stamp such as 1430 already carries its minutes, so this text
// tells the user not to name a minute column as well.
constexpr std::string_view kTopic12[] = {
    " This should be in 24 hour format (hhmm) if minutes are included in the time stamp, otherwise it should go from 0 - 23 or 1 - 24. If minutes are included here, do not enter them as a seperate data column",
};
// Implies that -901 is the answer when there is no separate minute column, as with an hhmm time
// stamp.
constexpr std::string_view kTopic13[] = {
    " Only enter a non -901 value if the minutes are in a  seperate column from the hour data.",
};
constexpr std::string_view kTopic14[] = {
    " You will be asked for the units of air pressure next. The acceptable units",
    " are millibars or Pascals.",
};
constexpr std::string_view kTopic15[] = {
    " This is the measured air temperature. You will be asked for the units next.",
};
// Promises two follow-up questions in a fixed order, units and then averaging period; topic 17
// explains the codes for the second.
constexpr std::string_view kTopic16[] = {
    " This is the mean of the measured air temperature. You will be asked for",
    " the units next followed by the averaging period.",
};
// The answer is a code, not a duration: a 10 minute average is entered as 10, but a 1 hour average
// as 13. The codes run down each column, 1 to 6, 7 to 12, then 13 to 20, and blanks alone keep the
// columns aligned, so an edit to one entry can shift those to its right.
constexpr std::string_view kTopic17[] = {
    " Instead of entering the actual time over which the air temperature is",
    " averaged, the SEDRIS codes are entered. The codes are:",
    "   0 = unknown     7 = 1 min       13 = 1 hr",
    "   1 = 1 sec       8 = 2 min       14 = 2 hr",
    "   2 = 2 sec       9 = 5 min       15 = 3 hr",
    "   3 = 5 sec      10 = 10 imn      16 = 4 hr",
    "   4 = 10 sec     11 = 15 min      17 = 6 hr",
    "   5 = 15 sec     12 = 30 min      18 = 8 hr",
    "   6 = 30 sec                      19 = 12 hr",
    " 997 = data withheld               20 = 24 hr",
    " 998 = not applicable",
};
// One text covers both the minimum and the maximum, so its wording has to suit either question.
constexpr std::string_view kTopic18[] = {
    " This is the minimum or maximum of the measured air temperature over a",
    " given time period. The units of measurement will be entered next, followed",
    " by the time period.",
};
// Unlike topic 17, this asks for the real length of time and not for a code: 6 hours is entered as
// 6, with the unit given afterwards.
constexpr std::string_view kTopic19[] = {
    " Enter the actual time period for which the minimum and maximum measured",
    " air temperature are given. The units of measurement will be entered next.",
};
// Two scales are accepted, so the same humidity may appear as 0.5 or as 50.0 in the data.
constexpr std::string_view kTopic20[] = {
    " The relative humidity is the ratio of the actual vapor pressure in the air",
    " to the maximum capacity of the vapor pressure in the air. It can be measured",
    " from 0.0 - 1.0 or from 0.0 - 100.0%.",
};
constexpr std::string_view kTopic21[] = {
    " The dewpoint (wet bulb) temperature is the temperature at which saturation",
    " occurs. The difference between the air temperature (dry bulb) and the",
    " dewpoint temperature is the dewpoint depression.",
};
constexpr std::string_view kTopic22[] = {
    " The wind speed is often measured at a reference level of 2m above the ground.",
    " The wind direction is measured + clockwise from North in degrees.",
};
// A rate and an accumulated amount are both accepted under this one topic; the units asked for
// later cover both.
constexpr std::string_view kTopic23[] = {
    " The precipitation rate is a measure of how fast the precipitation is",
    " accumulating versus the accumulated precipitation which is a measure of how",
    " much has actually fallen during a given time interval. The precipitation",
    " data can be entered either way. The units of measurement for both methods",
    " will be asked for after the column information.",
};
// Here 0 is unknown and 1 is none, whereas in the cloud type tables 0 is none. The codes jump from
// 7 to 99, which stands for other.
constexpr std::string_view kTopic24[] = {
    " The precipitation type is a code describing the form of the precipitation,",
    " i.e., snow, rain, none. SEDRIS nomenclature is used. The SEDRIS codes are:",
    "        0 = unknown             5 = sleet",
    "        1 = none                6 = hail",
    "        2 = rain                7 = graupel",
    "        3 = snow               99 = other",
    "        4 = freezing rain",
};
// The same cover has a different count on each scale: half the sky is 4 in 8ths and 5 in 10ths.
constexpr std::string_view kTopic25[] = {
    " Cloud cover fraction is either measured in 8ths or 10ths.",
};
// The low, middle and high cloud tables (topics 26, 28 and 29) reuse the codes 0 to 9 and 99. Only
// 0 and 99 keep their meaning; code 9, for example, is cumulonimbus capillatus here, chaotic
// altocumulus in topic 28 and cirrocumulus in topic 29.
constexpr std::string_view kTopic26[] = {
    " Low clouds are water clouds. The possible cloud types following SEDRIS",
    " nomenclature are:",
    " 0  none",
    " 1  cumulus humulis or cumulus fractus",
    " 2  cumulus mediocris or congestus",
    " 3  cumulonimbus calvus with/out cumulus, stratocumulus or stratus",
    " 4  stratocumulus cumulogentius",
    " 5  other stratocumulus types",
    " 6  stratus nebulosus and/or startus fractus",
    " 7  startus fractus and/or cumulus fractus of bad weather",
    " 8  cumulus and stratocumulus",
    " 9  cumulonimbus capillatus",
    " 99 no cloulds visible",
};
// The metre figures are rounded from the feet: 6,500 ft is about 1,981 m, shown as 1,980, and
// 45,000 ft is about 13,716 m, shown as 13,700. The middle and high ranges overlap from 16,500 to
// 23,000 ft, so a height alone does not always settle the cloud type.
constexpr std::string_view kTopic27[] = {
    " Cloud height is measured from the ground to the bottom of the cloud layer.",
    " Both low and middle clouds are water clouds while high clouds are ice clouds.",
    " The range of base heights at mid latitudes for the different cloud types is:",
    " Low clouds:         0 - 6,500  ft or     1 - 1,980  m",
    " Middle clouds:  6,500 - 23,000 ft or 1,980 - 7,000  m",
    " High clouds:   16,500 - 45,000 ft or 5,000 - 13,700 m",
};
// Codes 3 to 5 and 7 all name altocumulus translucidus and differ in levels, bands or layers, so
// the words after the name are what tells them apart.
constexpr std::string_view kTopic28[] = {
    " Middle clouds are water clouds. The possible cloud types using SEDRIS",
    " nomenclature are:",
    " 0  none",
    " 1  altostratus translucidus",
    " 2  altostratus opacus or nimbostratus",
    " 3  altocumulus translucidus, 1 level",
    " 4  altocumulus translucidus, many levels, varying",
    " 5  altocumulus translucidus in bands",
    " 6  altocumulus cumulogentis or cumulonimbo genitus",
    " 7  altocumulus translucidus or opacus, multi layer",
    " 8  altocumulus castellanus or floccus",
    " 9  chaotic altocumulus",
    " 99 no clouds visible",
};
// Codes 5 and 6 differ only in the side of 45 above the horizon, and codes 7 and 8 only in full or
// partial cover.
constexpr std::string_view kTopic29[] = {
    " High clouds are ice clouds. The possible cloud types using SEDRIS",
    " nomenclature are:",
    " 0  none",
    " 1  cirrus fibratus",
    " 2  cirrus spissatu, patchy",
    " 3  cirrus spissatus cumulonimbo genitus",
    " 4  cirrus unicinus and/or fibratus",
    " 5  cirrus and/or cirrostratus < 45 above horiz.",
    " 6  cirrus and/or cirrostratus > 45 above horiz.",
    " 7  cirrostratus full cover",
    " 8  cirrostratus not full cover",
    " 9  cirrocumulus",
    " 99 no clouds visible",
};
constexpr std::string_view kTopic30[] = {
    " Incoming (downwelling) solar radiation consists of direct and a diffuse",
    " components. The global solar radiation is the sum of the two.",
};
constexpr std::string_view kTopic31[] = {
    " The reflected solar radiation is equal to the following:",
    "      (incoming solar radiation)*(1 - albedo)",
    " The net solar radiation is equal to the incoming minus the reflected.",
};
constexpr std::string_view kTopic32[] = {
    " This is the infrared (longwave) radiation emmitted by the sky.",
};
// The net figure described here needs the sky radiation of topic 32 as well as the ground
// radiation of this topic.
constexpr std::string_view kTopic33[] = {
    " This is the infrared (longwave) radiation emmitted by the ground. It is",
    " proportional to the temperature of the emissivity*ground^4. The net infrared",
    " radiation is the incoming (sky) minus the emitted (ground).",
};
constexpr std::string_view kTopic34[] = {
    " The zenith (elevation, altitude) angle is the angle that a direct ray from",
    " the sun makes with the horizontal. It is measured from the normal to the",
    " surface to the suns ray.",
};
constexpr std::string_view kTopic35[] = {
    " The solar azimuth (aspect) angle is the angle that a horizontal",
    " projection of a direct ray from the sun makes with true (geodetic) north.",
    " Positive angles are clockwise from north.",
};
constexpr std::string_view kTopic36[] = {
    " This is taken to be the temperature of the top of the soil. It is not",
    " a depth averaged temperature.",
};
// By the ratio given here, 30 cm of measured snow corresponds to about 10 cm of water equivalent.
// The text also announces that the water equivalent column is the next question.
constexpr std::string_view kTopic37[] = {
    " Snow depth can be entered as the quantity directly measured, or its water",
    " equivalent. The later is about a third of the actual amount. The snow water",
    " equivalent depth data column will be asked for next.",
};
constexpr std::string_view kTopic38[] = {
    " This is the density of the snow as a function of time.",
};
constexpr std::string_view kTopic39[] = {
    " This is intended for snow and is used by some models to calculate the new",
    " snow density.",
};
constexpr std::string_view kTopic40[] = {
    " This is the number of meterological data collection positions",
};
// As in topic 24, 0 is unknown and 1 is none, but the code for other is 9 here and 99 there.
constexpr std::string_view kTopic41[] = {
    " The possible visibility types using SEDRIS nomenclature are:",
    " 0  unknown",
    " 1  none",
    " 2  mist",
    " 3  dust",
    " 4  smoke",
    " 5  haze",
    " 6  ocean spray",
    " 7  sand",
    " 8  volcanic ash",
    " 9  other",
};
// The last valid topic number; a further topic also needs an entry in the table below, a larger
// kHelpTopicCount and a new Id.
constexpr std::string_view kTopic42[] = {
    " In a multi-point met file, this is the number of header lines lines between data groups.",
};
}  // namespace

// The position in this list is the topic number, and nothing else ties a text to its question. The
// order must therefore match the Id values in help_topic_ids.h: show_help() with kMinuteColumn,
// 13, reads the fourteenth entry, and swapping it with its neighbour would show the hour text
// instead. The outer braces belong to std::array and the inner ones to the array it wraps. An
// entry beyond kHelpTopicCount does not compile.
const std::array<HelpTopic, kHelpTopicCount> kHelpTopics = {{
    {kTopic0},
    {kTopic1},
    {kTopic2},
    {kTopic3},
    {kTopic4},
    {kTopic5},
    {kTopic6},
    {kTopic7},
    {kTopic8},
    {kTopic9},
    {kTopic10},
    {kTopic11},
    {kTopic12},
    {kTopic13},
    {kTopic14},
    {kTopic15},
    {kTopic16},
    {kTopic17},
    {kTopic18},
    {kTopic19},
    {kTopic20},
    {kTopic21},
    {kTopic22},
    {kTopic23},
    {kTopic24},
    {kTopic25},
    {kTopic26},
    {kTopic27},
    {kTopic28},
    {kTopic29},
    {kTopic30},
    {kTopic31},
    {kTopic32},
    {kTopic33},
    {kTopic34},
    {kTopic35},
    {kTopic36},
    {kTopic37},
    {kTopic38},
    {kTopic39},
    {kTopic40},
    {kTopic41},
    {kTopic42},
}};

}  // namespace mkmta
