/*
 * Reads an aircraft's data for the main window from the DBase module's databases. Open,
 * DisplayValue and Close hand off to DBase's shared record, so they must run in that order.
 * InteriorVariants and WatCategories each open their own connection and run one query with the
 * aircraft number bound as a parameter. They close the recordset before returning. The number is
 * checked and converted first, so a bad number throws before any connection is opened.
 */
#include "mainwindow/AircraftData.h"

#include <algorithm>
#include <cctype>

#include "foundation/DBase.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Error.h"

namespace MainForm {

namespace {

// The aircraft number as the bound parameter; numbers come from the editable settings store,
// so anything but digits is refused before it reaches a query.
vb::Variant AircraftNumberParam(const std::string& acNum) {
  // Nine digits at most keep the value below 2147483647, so std::stol and the cast to int32_t
  // cannot overflow. An empty number is refused like a non-digit one.
  if (acNum.empty() || acNum.size() > 9 ||
      !std::all_of(acNum.begin(), acNum.end(), [](unsigned char c) { return std::isdigit(c); }))
    throw vb::Error{vb::err::TypeMismatch, vb::ErrorText(vb::err::TypeMismatch)};
  return vb::Variant(static_cast<int32_t>(std::stol(acNum)));
}

}  // namespace

bool DatabaseAircraftData::Open(const std::string& acNum) {
  DBase::OpenDatabase(acNum);
  // Success is judged by whether DBase's shared recordset is open after OpenDatabase.
  return DBase::vars().DBRecordset.isOpen();
}

std::string DatabaseAircraftData::DisplayValue(const std::string& spec) {
  return DBase::DisplayDataValue(spec);
}

void DatabaseAircraftData::Close() { DBase::CloseDatabase(); }

AircraftData::Interiors DatabaseAircraftData::InteriorVariants(const std::string& acNum) {
  const vb::Variant number = AircraftNumberParam(acNum);
  adodb::Connection connection;
  connection.open(DBase::ConnectionString(DBase::vars().DxfDBPath));
  adodb::Recordset rs;
  rs.open("SELECT * FROM DXF WHERE AcNum = ?1", connection, {number});
  Interiors found;
  // Only the first matching row is read. A flag turns true if any of its three columns is non-null
  // in that row.
  if (!rs.eof()) {
    for (const char* column : {"InteriorEMS", "CabinFrontEMS", "CabinSideEMS"})
      if (!rs.fields(column).value().isNull()) found.ems = true;
    for (const char* column : {"InteriorUtil", "CabinFrontUtil", "CabinSideUtil"})
      if (!rs.fields(column).value().isNull()) found.utility = true;
  }
  rs.close();
  return found;
}

std::vector<std::string> DatabaseAircraftData::WatCategories(const std::string& acNum) {
  const vb::Variant number = AircraftNumberParam(acNum);
  adodb::Connection connection;
  connection.open(DBase::ConnectionString(DBase::vars().DBPath));
  adodb::Recordset rs;
  rs.open("SELECT * FROM ACDPWAT WHERE AcNum = ?1", connection, {number});
  std::vector<std::string> categories;
  for (; !rs.eof(); rs.moveNext()) {
    const vb::Variant& cat = rs.fields("CAT").value();
    // A null CAT becomes an empty string, so the result has exactly one entry per matching row.
    categories.push_back(cat.isNull() ? std::string() : cat.toString());
  }
  rs.close();
  return categories;
}

}  // namespace MainForm
