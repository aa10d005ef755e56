// Processor cores of the machine (library zq_platform).
#pragma once

// Number of the machine's processor cores that run threads at once; 1 when it cannot be told.
int Plat_Processor_Count(void);
