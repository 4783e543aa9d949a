#pragma once

#include <functional>

#include "platform/values/row.h"

namespace qm::bench {

/// How long `work` takes.
double milliseconds(const std::function<void()>& work);

/// The median of several runs, for work that can be repeated.
double medianMilliseconds(int runs, const std::function<void()>& work);

/// Prints the line of one job: JOB OURS_MS REFERENCE_MS RATIO.
void report(const char* job, double oursMs, double referenceMs);

// The products that GOODS is filled with.

/// Visits 0 to `rows` - 1 in no order, as `scattered(i, rows)` for i from 0.
int scattered(int i, int rows);
QString codeOf(int number);
Row product(int number);

// The groups of jobs, one file each. `rows` is the size of the product table.
void engine(int rows);
void programs(int rows);
void orderingJobs(int rows);
void labels(int rows);
void productJobs(int rows);
void reportJobs(int rows);
void start(int rows);
void writerJobs(int rows);

/// Runs a writer of `writerJobs` when the arguments ask for one, and gives its exit status; otherwise -1.
int writerChildIfAsked(int argc, char** argv);

/// Runs the child process of `start` when the arguments ask for one, and gives its exit status; otherwise -1.
int startChildIfAsked(int argc, char** argv);

}  // namespace qm::bench
