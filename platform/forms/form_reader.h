// SPDX-License-Identifier: MIT
#pragma once
// Reads a form description: the text, stored with the program, that names a form's controls
// and sets its and their properties.
//
// The format, one item a line:
//
//   # A comment line starts with '#'. Blank lines are ignored; indentation (spaces) is free.
//   Draw2D : TDraw2D {                 the form: "Name : Class {"
//       Caption = "Triangle "          "Property = Value"
//       Font.Style = [fsBold]          a path names a property of a property
//       OnCreate = Click               an On* property names a published method
//       Image1 : TImage {              a control placed on the form
//           Align = alClient
//       }                              "}" alone closes the object
//   }
//
// - Exactly one top-level object, the form. Its children are controls; controls hold none.
//   An object's properties come before its children and are set in the order written.
// - Values: an integer (optional '-', 32-bit); a string in double quotes, UTF-8 on one line,
//   with the escapes \" and \\ only; an identifier (True, False, a colour name such as clRed,
//   alNone, alClient, DEFAULT_CHARSET, ANSI_CHARSET, a handler name); a set of identifiers
//   such as [] or [fsBold, fsItalic]. A colour may also be an integer 0x00BBGGRR.
// - Limits: 64 KiB of text, 8 levels of nesting, 256 objects, 64 characters a name or
//   identifier, 1024 bytes a string.

#include "components/form.h"

#include <string_view>

// Reads Description into Form. The form object's class must be Form.ClassName(); its name
// becomes the form's name. Each child is created by class name, owned by the form, placed on it,
// named, and handed to the form's published field of that name if there is one. Every problem is
// an EReadError "SourceName:line: Object.Property: what"; the form may then be partly loaded.
void ReadForm(TForm& Form, std::string_view Description, std::string_view SourceName);
