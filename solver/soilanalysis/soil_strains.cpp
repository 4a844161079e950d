/*
 * Turns nodal stresses into strains, and compression indices into equivalent moduli. Neither
 * function keeps state: the strain pass converts the indices first, then hands the resulting
 * moduli, spread over the nodes, to hookeStrains.
 */
#include "solver/soilanalysis/soil_strains.h"

#include <cmath>

#include "analysis/soil/checked_math.h"

namespace soilanalysis {

using vorna::soil::checkedDiv;

SixVectors hookeStrains(int n, const std::vector<double>& E, const std::vector<double>& W,
                        const std::vector<double>& nu, const SixVectors& s, const SixVectors* r) {
    SixVectors e;
    for (auto& v : e) v.assign(static_cast<size_t>(n) + 1, 0.0);
    for (int k = 1; k <= n; ++k) {
        const double inv = checkedDiv(1.0, E[k], "معامل مرونة التربة عند عقدة");
        const double v = nu[k];
        double delta = 0;
        // The stresses s already contain the reloading part, so it is strained with 1/E first and
        // corrected by 1/W - 1/E here. With nu = 0, E = 10, W = 40, s = 50 and a reloading part of
        // 20: 5 - 1.5 = 3.5, the same as 30/10 + 20/40.
        if (r) delta = checkedDiv(1.0, W[k], "معامل إعادة التحميل للتربة عند عقدة") - inv;
        for (int a = 0; a < 3; ++a) {
            const int b = (a + 1) % 3, c = (a + 2) % 3;
            double eps = (s[a][k] - (s[b][k] + s[c][k]) * v) * inv;
            if (r) eps += ((*r)[a][k] - ((*r)[b][k] + (*r)[c][k]) * v) * delta;
            e[a][k] = eps;
            double g = (v + 1) * 2 * s[3 + a][k] * inv;
            if (r) g += (v + 1) * 2 * (*r)[3 + a][k] * delta;
            e[3 + a][k] = g;
        }
    }
    return e;
}

CompressionModuli convertCompressionIndices(double Cc, double Cr, double e0, double gamma, double D,
                                            double alpha, double q0, bool relief, double qv) {
    CompressionModuli m;
    const double ln10 = std::log(10.0);
    // Dividing by ln 10 turns the natural logarithm used below into the log10 of the compression
    // law.
    const double aL = alpha * Cc * D / (1 + e0) / ln10;
    const double aR = alpha * Cr * D / (1 + e0) / ln10;
    // Initial stress at mid-depth of the column, the base of the stress ratios below.
    const double s0 = gamma * D / 2;
    if (relief) {
        m.dsr = qv * 0.879;
        m.dsl = (q0 - qv) * 0.879;
        m.sl = aL * vorna::soil::checkedLog(checkedDiv(s0 + m.dsr + m.dsl, s0 + m.dsr, "الانضغاط"), "الانضغاط");
        m.sr = aR * vorna::soil::checkedLog(checkedDiv(s0 + m.dsr, s0, "إعادة الانضغاط"), "إعادة الانضغاط");
        m.reloading = checkedDiv(m.dsr * D, m.sr, "معامل إعادة التحميل المكافئ");
    } else {
        m.dsl = q0 * 0.879;
        m.sl = aL * vorna::soil::checkedLog(checkedDiv(s0 + m.dsl, s0, "الانضغاط"), "الانضغاط");
    }
    m.loading = checkedDiv(m.dsl * D, m.sl, "المعامل المكافئ");
    return m;
}

}  // namespace soilanalysis
