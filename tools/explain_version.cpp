/*
 * Joins the tool's name to TRIANGLE_VERSION, which must be a string literal.
 */
#include "tools/explain_version.h"

std::string ExplainVersion()
{
    return "triangle-explain " TRIANGLE_VERSION "\n";
}
