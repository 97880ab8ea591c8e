// Stored inputs and results of the frame-value window after the old DIN ("Kr (alte DIN)").
#pragma once

inline constexpr int kRahmenKWertAnzahl = 26;

// k_R, dT_R, 1/Lambda_R, Q_R, A_i, A_a, l_i3, l_a3, l_i2, l_a2, l_i1, l_a1, T_i3, T_a3, T_i2, T_a2,
// T_i1, T_a1, l_R, U_p, l_p, R_si, R_se, T_Li, T_La, Q_ges. Also called g_KrWerte by the project
// file code, which stores them in the reverse order (Q_ges first).
extern double g_RahmenKWertWerte[kRahmenKWertAnzahl];
