#pragma once

// The whole run of the program, from the banner to the final key; returns the exit status.
int SpustiProgram();
