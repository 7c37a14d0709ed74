#include "document/account.h"

#include <QIODevice>

Account::Account(QObject *parent) : QAbstractTableModel(parent)
{
    for (int i = 0; i < 6; ++i)
        ListeBudget << QString();
}

Account::~Account() = default;

int Account::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : count(); }
int Account::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant Account::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count() || index.column() >= kColumns)
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_rows[size_t(index.row())]->cells[size_t(index.column())];
    if (role == IdRole)
        return m_rows[size_t(index.row())]->id;
    return {};
}

QVariant Account::headerData(int section, Qt::Orientation orientation, int role) const
{
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool Account::removeRows(int, int, const QModelIndex &) { return false; }

static const QString kEmpty;
const QString &Account::cell(int row, int column) const
{
    if (row < 0 || row >= count() || column < 0 || column >= kColumns)
        return kEmpty;
    return m_rows[size_t(row)]->cells[size_t(column)];
}
void Account::setCell(int, int, const QString &) {}
QStringList Account::rowCells(int) const { return {}; }
quint64 Account::idAt(int) const { return 0; }
int Account::rowOfId(quint64) const { return -1; }
int Account::appendOperationRow(const QStringList &) { return -1; }
int Account::insertOperationRow(int, const QStringList &) { return -1; }
void Account::removeOperationRow(int) {}
void Account::removeOperationRows(QList<int>) {}
void Account::clearOperations() {}
void Account::seedNew() {}
int Account::EcritOperation(oLigne &) { return -1; }
qint64 Account::CalIndex(const QString &, const QString &, const QString &) { return 1; }
void Account::Classement(qint64, const oLigne &) {}
int Account::RemplaceOperation(int, oLigne &) { return -1; }
qint64 Account::CalIndexUp(const QString &, const QString &, const QString &) const { return 1; }
qint64 Account::CalindexDown(const QString &, const QString &, const QString &) const { return 1; }
qint64 Account::CalIndexDebut(const QString &, const QString &, const QString &) { return 1; }
qint64 Account::CalIndexFin(const QString &, const QString &, const QString &) { return 1; }
void Account::TriParDateUp() {}
void Account::TriParDateDown() {}
bool Account::sortByColumn(int, bool) { return false; }
void Account::headerPressed(int, bool) {}
int Account::compareRows(int, int, int) const { return 0; }
void Account::CalcSolde() {}
void Account::CalcSoldeBanque() {}
void Account::InitlbIndex() {}
void Account::UtiliserLibelleCategories() {}
QByteArray Account::documentBytes(qint64, qint64, bool, const QList<int> &) const { return {}; }
bool Account::SaveOperations(QIODevice &, qint64, qint64, bool, const QList<int> &) const { return false; }
bool Account::saveToFile(const QString &, bool) { return false; }
bool Account::exportToFile(const QString &, qint64, qint64, const QList<int> &) const { return false; }
LectureResult Account::Lecture(QIODevice &, const LectureOptions &) { return {}; }
LectureResult Account::LectureBytes(const QByteArray &, const LectureOptions &) { return {}; }
int Account::dueMonthCount() const { return 0; }
OperationRow &Account::newRow() { m_rows.push_back(std::make_unique<OperationRow>()); return *m_rows.back(); }
void Account::setCellNoSignal(int, int, const QString &) {}
