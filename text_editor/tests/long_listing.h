// A listing as the list program hands it to the editor: some 3,800 lines and
// 190 kB of Arabic headings over space-aligned columns of signed numbers,
// with a few mixed lines, written in Windows-1256 with CR LF line ends.
#pragma once

#include <QByteArray>
#include <QString>

#include <string>

#include "platform/core/codepage.h"

namespace listing_fixture {

struct LongListing {
    QString text;       // as the editor must hold it (LF line ends)
    QByteArray bytes;   // the file
    int greetings = 0;  // lines holding "مرحبا 2 "
};

inline LongListing longListing() {
    LongListing l;
    QString text;
    int line = 0;
    for (int table = 1; line < 3780; ++table) {
        text += QString::fromUtf8("جدول %1: هبوط العقد وعزوم الانحناء [mm] [kNm/m]\n").arg(table);
        text += QString::fromUtf8("  رقم      الهبوط        العزم Mx       العزم My\n");
        line += 2;
        for (int row = 1; row <= 60 && line < 3780; ++row, ++line) {
            const int n = table * 100 + row;
            text += QString("%1    %2    %3    %4\n")
                        .arg(n, 6)
                        .arg(-0.0125 * n, 12, 'f', 4)
                        .arg(3.5 * row - 100.0, 12, 'f', 3)
                        .arg(-7.25 * row, 12, 'f', 3);
        }
        text += QString::fromUtf8("مرحبا 2 العقدة -%1 في x = -3.50 m\n").arg(table);
        ++line;
        ++l.greetings;
    }
    l.text = text;
    QString crlf = text;
    crlf.replace("\n", "\r\n");
    l.bytes = QByteArray::fromStdString(plat::utf8ToCp1256(crlf.toStdString()));
    return l;
}

}  // namespace listing_fixture
