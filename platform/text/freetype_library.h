// SPDX-License-Identifier: MIT
#pragma once
// Owning handles of FreeType objects. A face must be released before the library that opened it.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>

struct TFtLibraryDeleter {
    void operator()(FT_Library Library) const { FT_Done_FreeType(Library); }
};
struct TFtFaceDeleter {
    void operator()(FT_Face Face) const { FT_Done_Face(Face); }
};

using TFtLibraryHandle = std::unique_ptr<FT_LibraryRec_, TFtLibraryDeleter>;
using TFtFaceHandle = std::unique_ptr<FT_FaceRec_, TFtFaceDeleter>;

// A new FreeType library instance; EFontError when FreeType cannot start.
TFtLibraryHandle OpenFreeType();

// The face at Index in the font file (as fontconfig numbers faces); EFontError when the file
// cannot be opened or holds no scalable outlines.
TFtFaceHandle OpenScalableFace(FT_Library Library, const std::string& FileName, int Index);
