// SPDX-License-Identifier: MIT
#pragma once
// The syntax of a form description (see form_reader.h): the text as a tree of objects and
// property lines, checked against the size limits but not against any class.

#include "system/exceptions.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace FormLimits {
constexpr std::size_t MaxDescriptionBytes = 64 * 1024;
constexpr int MaxDepth = 8;                  // the form is depth 1
constexpr std::size_t MaxNameLength = 64;    // names, class names, property paths, identifiers
constexpr std::size_t MaxStringBytes = 1024; // after escapes are resolved
constexpr int MaxObjects = 256;
} // namespace FormLimits

struct TFormValue {
    enum class TKind { Integer, String, Identifier, Set };
    TKind Kind = TKind::Integer;
    int Integer = 0;
    // The decoded string, or the identifier.
    std::string Text;
    // The identifiers of a set, as written.
    std::vector<std::string> Elements;
    // The value as written, for messages.
    std::string Source;
};

struct TFormProperty {
    std::string Name; // may be a path: "Font.Height"
    TFormValue Value;
    int Line = 0;
};

struct TFormObject {
    std::string Name;
    std::string ClassName;
    int Line = 0;
    // All properties come before the first child.
    std::vector<TFormProperty> Properties;
    std::vector<TFormObject> Children;
};

// Where a problem stands, for the one-line message "Source:Line: Where: what".
struct TFormLocation {
    std::string_view Source;
    int Line = 0;
    std::string Where; // "Draw2D.Color", "Image1 : TImage", or empty
};

EReadError FormReadError(const TFormLocation& Location, std::string_view What);

// Text as a message shows it: at most about 40 bytes, cut at a character boundary.
std::string ShortenForMessage(std::string_view Text);

// The one top-level object of Description. EReadError for malformed text or a broken limit.
TFormObject ParseFormDescription(std::string_view Description, std::string_view SourceName);
