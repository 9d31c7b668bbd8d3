// SPDX-License-Identifier: MIT
#pragma once
// triangle-explain's points: where they come from (--point, then --points FILE or standard
// input, read one at a time) and their conversions, reported as each is read.

#include "compare/point_comparison.h"
#include "tools/explain/explain_args.h"

#include <functional>
#include <ostream>

// The user window of --window, or the figure's.
TUserWindow ExplainedWindow(const TExplainArgs& Args);

// A point's coordinate as the mapping receives it: as given, or stored as a six-byte real first
// (EOverflow from 2^127 on).
double ReceivedCoordinate(double Value, bool UserPoint);

// Calls Each with every point, those of --point first, then those of --points one at a time,
// until Each returns false. Throws EBadInput (exit code 2) for a bad line, or for a file that cannot
// be opened or read.
void ForEachPoint(const TExplainArgs& Args, const std::function<bool(const TUserPair&)>& Each);

// Converts each point as it is read and writes it in the format asked for: constant memory
// however many there are. A point that fails gets its error and the next one follows. Stops at
// the first write that Out refuses (a full disk, a closed pipe): the points after it are not
// read, and the caller reports the failure. Returns 1, with the program's message on standard
// error, for a user window the program rejects; else 0.
int ExplainPoints(std::ostream& Out, const TExplainArgs& Args);
