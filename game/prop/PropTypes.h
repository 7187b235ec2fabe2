// The prop type numbers by which wave rows and enemy drop settings name a pickup.
#pragma once

class Prop;

// The pickup of a prop type: 1 weapon upgrade, 2 weapon max, 3 shield, 5 molotov, 8 space
// tear, 9 blast column, 10 and 11 engine fountain; null for any other number (the creator draws
// type 11 again first). An autoreleased pickup, not yet placed.
Prop* createPropOfType(int propType);
