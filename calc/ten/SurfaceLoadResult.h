#pragma once

// Heated surface of one tubular element and its surface load; both are 0
// when the input is not usable.
struct SurfaceLoadResult
{
    double surfaceLoad = 0.0; // W/cm²
    double surfaceArea = 0.0; // cm²
};
