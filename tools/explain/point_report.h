// SPDX-License-Identifier: MIT
#pragma once
// The conversions of a porter's points, one point at a time, as text, CSV or JSON lines.
//
// CSV: a header line, then a row a point: x,y,column,row,double_column,double_row,exact_column,
// exact_row,column_error,row_error. JSON: one object a line with the same names. x and y are the
// coordinates as converted, in the shortest text that reads back as the same double (in JSON with
// a point or an exponent always, so that every reader takes a float: 25.0, -0.0); a pixel that
// does not exist (its axis failed, or it lies beyond a whole number of 64 bits in that arithmetic)
// is empty in CSV and null in JSON; column_error and row_error are the program's message for that
// axis, empty or null when it converted. Each axis stands on its own: a column converts whether
// or not the row does.

#include "compare/point_comparison.h"
#include "tools/explain/explain_args.h"

#include <memory>
#include <optional>
#include <ostream>
#include <string>

// One coordinate of a point: its pixels, or the program's message when its conversion failed.
struct TAxisOutcome {
    std::optional<TAxisComparison> Converted;
    std::string Error;
};

class TPointReport {
public:
    // Writes what comes before the first point (the text's window lines, the CSV header).
    static std::unique_ptr<TPointReport> Make(TExplainFormat Format, std::ostream& Out,
                                              const TWindowComparison& Window);
    virtual ~TPointReport() = default;

    virtual void Point(double X, double Y, const TAxisOutcome& Column, const TAxisOutcome& Row) = 0;
    // Writes what comes after the last point (the text's count of the pixels that differ).
    virtual void Finish() {}
};
