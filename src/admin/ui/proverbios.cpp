/*
 * Draws one message at random from `biblia` and shows it in a small modal panel. DefineProverbios
 * asks for the right first, lets ProverbioAleatorio query the shared `Rede` connection, and builds
 * the panel only when the text is not blank, so a false result means that no window was opened.
 */
#include "admin/ui/proverbios.h"

#include "core/db/qv_db.h"
#include "core/session/rights_checks.h"
#include "platform/sql/connection.h"
#include "platform/ui/dialog_service.h"
#include "widgets/screen_helpers.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TPainelProverbios::TPainelProverbios(const QString& mensagem, QWidget* parent) : QDialog(parent)
{
    setObjectName("Proverbios");
    setWindowTitle("Mensagem do Dia");
    auto* raiz = new QVBoxLayout(this);
    L01 = new QLabel(mensagem, this);
    L01->setObjectName("L01");
    L01->setWordWrap(true);
    L01->setAlignment(Qt::AlignCenter);
    raiz->addWidget(L01, 1);
    SigaProverbios = new QPushButton("Enter", this);
    SigaProverbios->setObjectName("SigaProverbios");
    raiz->addWidget(SigaProverbios, 0, Qt::AlignRight);
    connect(SigaProverbios, &QPushButton::clicked, this, &QDialog::accept);
    AjustarTela(this);
    // Twice as high as the message, never below 175, and half as wide again as the message
    // (never so narrow that the button crowds it).
    const QSize rotulo = L01->sizeHint();
    // A label hint of 300 by 60 gives a panel of 450 by 175: 300 * 3 / 2 is 450, while 2 * 60
    // stays under the floor of 175.
    setFixedSize(std::max(rotulo.width() * 3 / 2, 360), std::max(2 * rotulo.height(), 175));
}

QString ProverbioAleatorio(Connection& conexao)
{
    const ResultSet r =
        conexao.query("select convert(descricao using utf8mb4) from biblia order by rand() limit 1");
    // No row and a NULL text both come back as an empty string, which DefineProverbios treats as
    // nothing to show.
    return r.rows.empty() ? QString() : r.rows[0][0].value_or(QString());
}

bool DefineProverbios(int topo)
{
    if (!TemDireito("biblia", false))
        return false;
    QString mensagem;
    try {
        mensagem = ProverbioAleatorio(QvDbGlobal().Rede);
    } catch (const SqlError&) {
        return false; // an installation without the table shows nothing
    }
    if (mensagem.trimmed().isEmpty())
        return false;
    TPainelProverbios painel(mensagem);
    // Screen y grows downwards, so the larger value is the lower position; a `topo` of 0 leaves
    // the panel where it is.
    if (topo > 0)
        painel.move(painel.x(), std::max(painel.y(), topo));
    ExecModal(painel);
    return true;
}
