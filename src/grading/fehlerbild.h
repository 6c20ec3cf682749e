#pragma once

// Names the typical mistake behind a wrong answer, when the answer is exactly
// what that mistake gives. Only an exact match counts, and an answer two
// different mistakes would both explain gets no line at all.

#include "aufgabe.h"

#include <string>

// The answer as graded: the typed text, or the equation of the drawn line.
// Empty when the answer is right, unreadable or matches no known mistake.
std::string fehlerbild(const Aufgabe& a, const std::string& antwort);
