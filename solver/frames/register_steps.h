#pragma once
class StepRegistry;

// Registers the preparing step of plane frames and wall plates (item 1), the
// plane frame analysis (item 26) and the wall plate analysis (item 27).
void registerFramesSteps(StepRegistry& registry);
