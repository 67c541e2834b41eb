#pragma once
#include "calc/cellgrid.h"
#include "calc/textfield.h"

#include <functional>

namespace reliabilitylab {

// What the calculation needs of the work window's controls: the three input
// fields, the six grids, the calculate button's look and the result chart.
// The window hands in adapters over its real controls; tests hand in plain
// objects.
struct CalcView {
    TextField *edit1 = nullptr; // digits of K after "0."
    TextField *edit2 = nullptr; // path rank L
    TextField *edit3 = nullptr; // number of trials N
    CellGrid *stringGrid1 = nullptr; // lengths
    CellGrid *stringGrid3 = nullptr; // availabilities
    CellGrid *stringGrid4 = nullptr; // combined link table
    CellGrid *stringGrid5 = nullptr; // last trial
    CellGrid *stringGrid6 = nullptr; // last trial to the rank
    CellGrid *stringGrid7 = nullptr; // connection counts
    std::function<void()> setButtonNormal;      // calculate button's normal look
    std::function<void(int rank)> drawChart;    // result chart of the current experiment
};

} // namespace reliabilitylab
