// How many times operator new has run in this benchmark process.
#pragma once

long AllocationTally();
