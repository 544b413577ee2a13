#pragma once
// The area record of an LCF window: image size, integration box, step grid
// and the cursor of a running analysis.
struct LcfAArea {
    // Box sizes are taken as their absolute value (0 becomes 1); steps too.
    // The run fields (running, cur*, doneSteps, rowDone, finished) stay.
    void set(int width, int height, int intRangeX, int intRangeY, int xFrom, int xTo, int stepX,
             int yFrom, int yTo, int stepY);

    bool running = false;
    int width = 0;
    int height = 0;
    int intRangeX = 0;
    int intRangeY = 0;
    // Box edges relative to the step position, both inclusive.
    int winFromX = 0;
    int winToX = 0;
    int winFromY = 0;
    int winToY = 0;
    int x0 = 0;
    int x1 = 0; // inclusive
    int stepX = 1;
    int nX = 0;
    int y0 = 0;
    int y1 = 0; // inclusive
    int stepY = 1;
    int nY = 0;
    int curX = 0;
    int curY = 0;
    int doneSteps = 0;
    bool rowDone = false;
    bool finished = false;
};
