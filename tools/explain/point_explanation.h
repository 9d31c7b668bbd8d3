// SPDX-License-Identifier: MIT
#pragma once
// pixland-explain's points: where they come from (--point, then --points FILE or standard
// input, read a block at a time) and their conversions, reported block by block.

#include "compare/point_comparison.h"
#include "tools/explain/axis_block.h"
#include "tools/explain/explain_args.h"

#include <functional>
#include <ostream>
#include <span>

// The user window of --window, or the figure's.
TUserWindow ExplainedWindow(const TExplainArgs& Args);

// Calls Each with every point in order, in blocks of PointBlockLength (the last one shorter),
// until Each returns false: those of --point first, then those of --points. Throws EBadInput
// (exit code 2) for a bad line, once Each has had the points before it, or for a file that
// cannot be opened or read.
void ForEachPointBlock(const TExplainArgs& Args, const std::function<bool(std::span<const TUserPair>)>& Each);

// Converts the points as they are read and writes them in the format asked for: constant memory
// however many there are. A point that fails gets its error and the next one follows. The fields'
// formats, which show no sums, take the program's pixels from batches (usercoords::TScreenBatch);
// the text, which shows them, from the one-point conversion. Stops at the first write that Out
// refuses (a full disk, a closed pipe): no point after it is reported and no later block read, and
// the caller reports the failure. Returns 1, with the program's message on standard error, for a
// user window the program rejects; else 0.
int ExplainPoints(std::ostream& Out, const TExplainArgs& Args);
