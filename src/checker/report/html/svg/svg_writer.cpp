#include "checker/report/html/svg/svg_writer.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace mkmta::check::html {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// The length of the valid UTF-8 sequence at text[at], 0 when not valid.
std::size_t utf8_length(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  std::size_t length = 0;
  std::uint32_t lowest = 0;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) length = 2, lowest = 0x80;
  else if (lead >= 0xE0 && lead <= 0xEF) length = 3, lowest = 0x800;
  else if (lead >= 0xF0 && lead <= 0xF4) length = 4, lowest = 0x10000;
  else return 0;
  if (at + length > text.size()) return 0;
  std::uint32_t code = lead & (0xFFu >> (length + 1));
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(at + i) & 0x3Fu);
  }
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  const bool not_a_character = code == 0xFFFE || code == 0xFFFF;
  if (code < lowest || code > 0x10FFFF || surrogate || not_a_character) return 0;
  return length;
}

std::string_view without_minus_zero(std::string_view text) {
  if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string_view::npos) text.remove_prefix(1);
  return text;
}

std::string without_minus_zero(const std::string& text) {
  return std::string(without_minus_zero(std::string_view(text)));
}

// `value` with one decimal as std::to_chars(..., fixed, 1) writes it, but
// without its general printing, which the plots' many coordinates spent
// most of the page's time in: the tenths rounded half to even from the
// exact product value × 10 (std::fma gives its rounding error). For
// values under 2^48 in size, whose product's fraction a double holds to
// half a unit: written at `out` (room for 32), returning its end; null,
// with nothing written, beyond.
char* write_one_decimal(double value, char* out) {
  const double size = std::fabs(value);
  if (!(size < 0x1p48)) return nullptr;
  const double product = size * 10;
  const double error = std::fma(size, 10.0, -product);  // size × 10 − product, exactly
  const auto whole = static_cast<std::uint64_t>(product);  // its floor: product is not negative
  const double fraction = product - static_cast<double>(whole);  // exact
  const bool odd = whole % 2 == 1;
  const bool up = fraction > 0.5 || (fraction == 0.5 && (error > 0 || (error == 0 && odd)));
  const std::uint64_t tenths = whole + (up ? 1 : 0);
  if (std::signbit(value)) *out++ = '-';
  out = std::to_chars(out, out + 24, tenths / 10).ptr;  // below 2^48: 15 digits
  *out++ = '.';
  *out++ = static_cast<char>('0' + tenths % 10);
  return out;
}

// `value` with one decimal, as std::to_chars(..., fixed, 1) writes it, at
// `out` (room for 64); "0" when it is not finite. Returns the end.
char* write_fixed_one(double value, char* out) {
  if (!std::isfinite(value)) {
    *out = '0';
    return out + 1;
  }
  if (char* end = write_one_decimal(value, out)) return end;
  const auto [end, error] = std::to_chars(out, out + 64, value, std::chars_format::fixed, 1);
  if (error != std::errc()) {
    *out = '0';
    return out + 1;
  }
  return end;
}

// Bytes that stand for themselves in XML text and attributes, by byte:
// printable ASCII other than the five that are escaped.
constexpr std::array<bool, 256> kPlainBytes = [] {
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x7F; ++c) plain[static_cast<std::size_t>(c)] = true;
  for (char c : {'&', '<', '>', '"', '\''}) plain[static_cast<unsigned char>(c)] = false;
  return plain;
}();

bool plain_byte(char c) { return kPlainBytes[static_cast<unsigned char>(c)]; }

}  // namespace

std::string escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  append_escaped(out, text);
  return out;
}

void append_escaped(std::string& out, std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    // A run of plain bytes, most of any text, goes at once.
    std::size_t plain_end = at;
    while (plain_end < text.size() && plain_byte(text[plain_end])) ++plain_end;
    if (plain_end > at) {
      out.append(text.substr(at, plain_end - at));
      at = plain_end;
      continue;
    }
    const char c = text[at];
    const std::size_t length = utf8_length(text, at);
    if (length == 0) {
      out += kReplacement;
      ++at;
      continue;
    }
    if (length > 1) {
      out.append(text.substr(at, length));
    } else if (c == '&') {
      out += "&amp;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else if (c == '"') {
      out += "&quot;";
    } else if (c == '\'') {
      out += "&#39;";
    } else if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') {
      out += kReplacement;
    } else if (c == 0x7F) {
      out += kReplacement;
    } else {
      out += c;
    }
    at += length;
  }
}

std::string fixed(double value, int decimals) {
  if (!std::isfinite(value)) return "0";
  char text[64];
  if (decimals == 1) return std::string(without_minus_zero(std::string_view(text, write_fixed_one(value, text) - text)));
  const auto [end, error] =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  if (error != std::errc()) return "0";
  return without_minus_zero(std::string(text, end));
}

void append_coord(std::string& out, double value) {
  char text[64];
  std::string_view written(text, write_fixed_one(value, text) - text);
  if (written.ends_with(".0")) written.remove_suffix(2);
  out += without_minus_zero(written);
}

std::string coord(double value) {
  std::string text;
  append_coord(text, value);
  return text;
}

std::string shortest(double value) {
  if (!std::isfinite(value)) return value > 0 ? "∞" : value < 0 ? "-∞" : "?";
  char text[64];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  if (error != std::errc()) return "?";
  return without_minus_zero(std::string(text, end));
}

std::string readable(double value) {
  if (!std::isfinite(value)) return shortest(value);
  char text[64];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
  if (error != std::errc()) return "?";
  return without_minus_zero(std::string(text, end));
}

// The tag is put together first and written at once: a plot's paths make
// attributes of thousands of bytes.
void XmlWriter::start_tag(std::string_view tag, Attributes attributes) {
  std::string& text = tag_text_;
  text.assign(1, '<');
  text += tag;
  for (const auto& [name, value] : attributes) {
    text += ' ';
    text += name;
    text += "=\"";
    append_escaped(text, value);
    text += '"';
  }
  out_.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void XmlWriter::open(std::string_view tag, Attributes attributes) {
  start_tag(tag, attributes);
  out_ << '>';
  open_.emplace_back(tag);
}

void XmlWriter::close() {
  if (open_.empty()) return;
  out_ << "</" << open_.back() << '>';
  open_.pop_back();
}

void XmlWriter::leaf(std::string_view tag, Attributes attributes) {
  start_tag(tag, attributes);
  out_ << "/>";
}

void XmlWriter::element(std::string_view tag, std::string_view text, Attributes attributes) {
  start_tag(tag, attributes);
  out_ << '>' << escaped(text) << "</" << tag << '>';
}

void XmlWriter::text(std::string_view text) { out_ << escaped(text); }

void XmlWriter::raw(std::string_view markup) { out_ << markup; }

}  // namespace mkmta::check::html
