#pragma once
// Writes several records and commits the store once, so that a claim and what it pays land
// together: a killed process leaves either all of them or none. Each write is a real change (it
// frees a held-back unreadable text). Null records are skipped. False when nothing was written.
#include <initializer_list>

class IData;

bool SaveRecordsAtOnce(std::initializer_list<IData*> records);
