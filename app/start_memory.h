// What start-up leaves free in the allocator's pool, given back once the first frame is up.
#pragma once

// The pictures' blocks and the driver's and GLU's working copies are freed by then, but the
// allocator keeps the pages it touched for them; this gives the free ones back to the system.
void returnStartUpMemory();
