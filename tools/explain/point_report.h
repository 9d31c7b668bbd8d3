// SPDX-License-Identifier: MIT
#pragma once
// The conversions of a porter's points, one point at a time, as text, CSV or JSON lines.
//
// CSV: a header line, then a row a point: x,y,column,row,double_column,double_row,exact_column,
// exact_row,error. JSON: one object a line with the same names. x and y are the coordinates as
// converted, in the shortest text that reads back as the same double; a pixel that does not
// exist (the point failed, or it lies beyond a whole number of 64 bits in that arithmetic) is
// empty in CSV and null in JSON; error is the program's message, empty or null when none.

#include "compare/point_comparison.h"
#include "tools/explain/explain_args.h"

#include <memory>
#include <ostream>
#include <string>

class TPointReport {
public:
    // Writes what comes before the first point (the text's window lines, the CSV header).
    static std::unique_ptr<TPointReport> Make(TExplainFormat Format, std::ostream& Out,
                                              const TWindowComparison& Window);
    virtual ~TPointReport() = default;

    virtual void Converted(double X, double Y, const TAxisComparison& Column, const TAxisComparison& Row) = 0;
    virtual void Failed(double X, double Y, const std::string& Error) = 0;
    // Writes what comes after the last point (the text's count of the pixels that differ).
    virtual void Finish() {}
};
