/*
 * Turns the header and row callbacks of a store's exportTable into CSV lines, written to the
 * stream as they arrive.
 */
#include "services/backend_store/csv_export.h"

namespace backend {
namespace {

void writeField(std::ostream& out, const std::string& field) {
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
        out << field;
        return;
    }
    out << '"';
    // Text such as 5" disk becomes "5"" disk".
    for (char c : field) {
        if (c == '"') out << '"';
        out << c;
    }
    out << '"';
}

}  // namespace

StoreError exportCsv(BackendStore& store, ExportTable table, std::ostream& out) {
    StoreError failed = store.exportTable(
        table,
        [&](const std::vector<std::string>& columns) {
            for (size_t i = 0; i < columns.size(); ++i) {
                if (i) out << ',';
                writeField(out, columns[i]);
            }
            out << "\r\n";
        },
        [&](const ExportRow& row) {
            for (size_t i = 0; i < row.size(); ++i) {
                if (i) out << ',';
                // Null writes nothing between its commas, just as empty text does.
                if (row[i]) writeField(out, *row[i]);
            }
            out << "\r\n";
        });
    // A stream that failed stays failed, so one check at the end covers every write.
    if (!failed && !out) return std::string("cannot write the export");
    return failed;
}

}  // namespace backend
