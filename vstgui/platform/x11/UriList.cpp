/*
 * Turns a text/uri-list into local file paths. Each line loses its trailing carriage return and is
 * skipped when empty or a comment. A line is kept only when it is a file URI on this machine whose
 * percent-decoded path is absolute, has no zero byte, query or fragment, and is valid UTF-8.
 * sequenceLength does the UTF-8 check both for isValidUtf8, which stops at the first bad sequence,
 * and for sanitisedUtf8, which replaces each bad byte instead.
 */
#include "vstgui/platform/x11/UriList.h"

#include <cstdint>

namespace VSTGUI {
namespace platform {
namespace x11 {

namespace {

constexpr char kReplacementCharacter[] = "\xEF\xBF\xBD";

// The length of the well-formed UTF-8 sequence at the position, or 0.
size_t sequenceLength(const std::string& text, size_t position) {
  const auto byteAt = [&text](size_t index) { return static_cast<uint8_t>(text[index]); };
  const uint8_t lead = byteAt(position);
  if (lead < 0x80) {
    return 1;
  }
  size_t length = 0;
  uint8_t lowest = 0x80;
  uint8_t highest = 0xBF;
  // The limits on the second byte reject overlong forms (E0 below A0, F0 below 90), surrogates (ED
  // above 9F) and code points past U+10FFFF (F4 above 8F). Bytes 80 to C1 and F5 to FF never start
  // a sequence.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    lowest = lead == 0xE0 ? 0xA0 : 0x80;
    highest = lead == 0xED ? 0x9F : 0xBF;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    lowest = lead == 0xF0 ? 0x90 : 0x80;
    highest = lead == 0xF4 ? 0x8F : 0xBF;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text counts as malformed.
  if (text.size() - position < length) {
    return 0;
  }
  const uint8_t second = byteAt(position + 1);
  if (second < lowest || second > highest) {
    return 0;
  }
  for (size_t index = 2; index < length; ++index) {
    const uint8_t continuation = byteAt(position + index);
    if (continuation < 0x80 || continuation > 0xBF) {
      return 0;
    }
  }
  return length;
}

int hexValue(char digit) {
  if (digit >= '0' && digit <= '9') {
    return digit - '0';
  }
  if (digit >= 'a' && digit <= 'f') {
    return digit - 'a' + 10;
  }
  if (digit >= 'A' && digit <= 'F') {
    return digit - 'A' + 10;
  }
  return -1;
}

// The decoded bytes; false for a '%' without two hexadecimal digits.
bool percentDecode(const std::string& encoded, std::string& decoded) {
  decoded.clear();
  for (size_t index = 0; index < encoded.size(); ++index) {
    if (encoded[index] != '%') {
      decoded += encoded[index];
      continue;
    }
    // A '%' needs two more characters after it: "%4" at the end fails, while "%2F" gives '/'.
    if (encoded.size() - index < 3) {
      return false;
    }
    const int high = hexValue(encoded[index + 1]);
    const int low = hexValue(encoded[index + 2]);
    if (high < 0 || low < 0) {
      return false;
    }
    decoded += static_cast<char>(high * 16 + low);
    index += 2;
  }
  return true;
}

bool startsWithFileScheme(const std::string& uri) {
  static const char kScheme[] = "file:";
  if (uri.size() < 5) {
    return false;
  }
  for (size_t index = 0; index < 5; ++index) {
    // Lower-cases ASCII letters only, so "FILE:" also matches.
    const char lower =
        static_cast<char>(uri[index] | (uri[index] >= 'A' && uri[index] <= 'Z' ? 0x20 : 0));
    if (lower != kScheme[index]) {
      return false;
    }
  }
  return true;
}

// The encoded path of a file URI on this machine; false for any other URI.
bool localEncodedPath(const std::string& uri, const std::string& localHostName, std::string& path) {
  if (!startsWithFileScheme(uri)) {
    return false;
  }
  const std::string rest = uri.substr(5);
  if (rest.compare(0, 2, "//") != 0) {
    // "file:/path": no authority.
    path = rest;
    return true;
  }
  const size_t pathStart = rest.find('/', 2);
  if (pathStart == std::string::npos) {
    return false;
  }
  const std::string host = rest.substr(2, pathStart - 2);
  // Any other host is accepted only when it equals the given local host name.
  if (!host.empty() && host != "localhost" && (localHostName.empty() || host != localHostName)) {
    return false;
  }
  path = rest.substr(pathStart);
  return true;
}

bool localFilePath(const std::string& uri, const std::string& localHostName, std::string& path) {
  std::string encoded;
  // A relative path, such as the one "file:tmp" gives, and any query or fragment reject the URI.
  if (!localEncodedPath(uri, localHostName, encoded) || encoded.empty() || encoded[0] != '/' ||
      encoded.find_first_of("?#") != std::string::npos) {
    return false;
  }
  // These checks come after decoding, because a zero byte from "%00" or a lone byte from "%C3"
  // only appears then.
  return percentDecode(encoded, path) && path.find('\0') == std::string::npos && isValidUtf8(path);
}

}  // namespace

std::vector<std::string> filePathsFromUriList(const std::string& list,
                                              const std::string& localHostName) {
  std::vector<std::string> paths;
  size_t lineStart = 0;
  while (lineStart < list.size()) {
    size_t lineEnd = list.find('\n', lineStart);
    if (lineEnd == std::string::npos) {
      lineEnd = list.size();
    }
    std::string line = list.substr(lineStart, lineEnd - lineStart);
    // A last line without a newline is still read; lineStart then passes the end and the loop
    // stops.
    lineStart = lineEnd + 1;
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    std::string path;
    if (!line.empty() && line[0] != '#' && localFilePath(line, localHostName, path)) {
      paths.push_back(path);
    }
  }
  return paths;
}

bool isValidUtf8(const std::string& text) {
  for (size_t position = 0; position < text.size();) {
    const size_t length = sequenceLength(text, position);
    if (length == 0) {
      return false;
    }
    position += length;
  }
  return true;
}

std::string sanitisedUtf8(const std::string& text) {
  // Everything from the first zero byte on is dropped.
  const std::string untilZero = text.substr(0, text.find('\0'));
  std::string result;
  result.reserve(untilZero.size());
  for (size_t position = 0; position < untilZero.size();) {
    const size_t length = sequenceLength(untilZero, position);
    if (length == 0) {
      result += kReplacementCharacter;
      // Each bad byte gets one replacement: 'a', byte C3, '(' becomes 'a', one replacement, '('
      // because '(' cannot continue a sequence.
      ++position;
    } else {
      result.append(untilZero, position, length);
      position += length;
    }
  }
  return result;
}

}  // namespace x11
}  // namespace platform
}  // namespace VSTGUI
