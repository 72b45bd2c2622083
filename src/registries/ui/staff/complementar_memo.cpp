/*
 * Writes a dated, signed note in front of a free-text column of one database row, and offers a
 * small dialog to type it in. Ativar stores the row's address through Preparar, waits in ExecModal
 * and hands back resultado_. Siga or Alt+S runs BtSigaClick, which stamps the text, calls
 * ComplementarMemo and closes the window; Esc closes it with nothing written.
 */
#include "registries/ui/staff/complementar_memo.h"

#include "core/db/busca_sql.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/ui/dialog_service.h"
#include "widgets/screen_helpers.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString Legenda = "Complementar observação livre";
}

bool ComplementarMemo(const QString& tabela, const QString& coluna, const QString& chave,
                      const QString& texto, const QString& apelido, const QString& dataHora)
{
    // Table and column names go into the SQL unquoted, so they must pass NomeSqlValido before the
    // text is built.
    if (texto.trimmed().isEmpty() || !NomeSqlValido(tabela) || !NomeSqlValido(coluna))
        return false;
    Connection* rede = &QvDbGlobal().Rede;
    // The former text is joined on the server, in the update itself: the row's lock covers the
    // read and the write, so a note another workstation adds meanwhile is kept under this one,
    // never overwritten by a copy read before it. ColocarAspas escapes any apostrophe in the
    // note, so it cannot end the value early.
    const QString nota = "[ " + dataHora + " - " + apelido + " ] " + texto + "\r\n";
    // coalesce turns a NULL column into empty text: where concat returns NULL for a NULL argument,
    // as in MySQL, the first note on an empty row would otherwise be lost.
    return ExecutaSql("update " + tabela + " set " + coluna + "=concat(" + ColocarAspas(nota) + ",coalesce(" +
                          coluna + ",'')," + ColocarAspas("\r\n") + ") where recno=" + ColocarAspas(chave),
                      rede, true);
}

TFrmComplementarMemo::TFrmComplementarMemo(QWidget* parent) : QDialog(parent)
{
    setObjectName("FrmComplementarMemo");
    setWindowTitle(Legenda);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* layout = new QHBoxLayout(this);
    MemoDestino = new QPlainTextEdit(this);
    MemoDestino->setObjectName("MemoDestino");
    // The memo has the focus while the user types, so the dialog must see its keys before the memo
    // does.
    MemoDestino->installEventFilter(this);
    layout->addWidget(MemoDestino, 1);
    auto* botoes = new QVBoxLayout;
    BtSiga = new QPushButton("&Siga", this);
    BtSiga->setObjectName("BtSiga");
    BtSiga->setToolTip("Executa função Alt + S");
    BtSaida = new QPushButton("Esc", this);
    BtSaida->setObjectName("BtSaida");
    BtSaida->setToolTip("Saída ( esc )");
    botoes->addWidget(BtSiga);
    botoes->addWidget(BtSaida);
    botoes->addStretch();
    layout->addLayout(botoes);
    connect(BtSiga, &QPushButton::clicked, this, [this] { BtSigaClick(); });
    connect(BtSaida, &QPushButton::clicked, this, &QDialog::reject);
    AjustarTela(this);
}

void TFrmComplementarMemo::Preparar(const QString& tabela, const QString& coluna, const QString& chave,
                                    const QString& legenda)
{
    tabela_ = tabela;
    coluna_ = coluna;
    chave_ = chave;
    // Cleared here so that Esc, or Siga on a blank text, cannot hand back the success of an
    // earlier use.
    resultado_ = false;
    if (!legenda.isEmpty())
        setWindowTitle(legenda);
}

bool TFrmComplementarMemo::Ativar(const QString& tabela, const QString& coluna, const QString& chave,
                                  const QString& legenda)
{
    Preparar(tabela, coluna, chave, legenda);
    // The answer is resultado_ and not the dialog's own code, because BtSigaClick accepts even
    // when nothing was written.
    ExecModal(*this);
    return resultado_;
}

void TFrmComplementarMemo::BtSigaClick()
{
    const QString texto = MemoDestino->toPlainText();
    if (!texto.trimmed().isEmpty()) {
        DataHoraServidor(&QvDbGlobal().Rede);
        // The workstation's clock stamps the note when the server's time is not valid after the
        // call.
        const QString agora = DataHoraServidorValor.isValid()
                                  ? DataHoraServidorValor.toString("dd/MM/yyyy hh:mm:ss")
                                  : QDateTime::currentDateTime().toString("dd/MM/yyyy hh:mm:ss");
        resultado_ = ComplementarMemo(tabela_, coluna_, chave_, texto, NomeUsuario, agora);
    }
    accept();
}

bool TFrmComplementarMemo::eventFilter(QObject* objeto, QEvent* event)
{
    if (objeto == MemoDestino && event->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(event);
        if (tecla->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
        // The modifier is tested as a bit, so Alt+Shift+S counts too; returning true keeps the key
        // from the memo.
        if (tecla->key() == Qt::Key_S && (tecla->modifiers() & Qt::AltModifier)) {
            BtSigaClick();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, event);
}
