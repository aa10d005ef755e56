// Free material sheet: what tests need beyond the declarations of material.h.
#pragma once

// Forgets where the user left the sheet and the remembered compute switches.
void Free_Material_Reset_For_Tests();
