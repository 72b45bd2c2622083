/*
 * Clones a stored document, either once after a question or as a dated series set up in a dialog.
 * ExibirClonar is the entry: it keeps the document's key, checks that the document exists and then
 * either clones directly or runs the dialog modally. In the dialog BtSigaClick turns the ticked
 * weekdays, the period and the rhythm into a list of dates and passes it to ClonarSerie. The
 * outcome travels back through `clonou_`, which ExibirClonar returns once the dialog has closed.
 */
#include "documents/ui/geral_clonar.h"

#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "core/text/date_texts.h"
#include "documents/clonagem_movimento.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/silent_abort.h"
#include "widgets/dialogs/calendario.h"
#include "widgets/screen_helpers.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The weekdays of the list in its order, by Qt's numbering (Monday 1).
const char* const DiasSemanaClone[] = {"Segunda", "Terça", "Quarta", "Quinta", "Sexta", "Sábado", "Domingo"};

// Gives an invalid date for a text that is not a complete dd/MM/yyyy date, such as a half-typed
// one.
QDate DataCampoClone(const QLineEdit* campo)
{
    return QDate::fromString(campo->text().trimmed(), "dd/MM/yyyy");
}

} // namespace

TGeralClonar::TGeralClonar(QWidget* parent) : QDialog(parent)
{
    setObjectName("TGeralClonar");
    setWindowTitle("Clonar");
    auto* raiz = new QVBoxLayout(this);
    PnClonar = new QFrame(this);
    PnClonar->setObjectName("PnClonar");
    raiz->addWidget(PnClonar);
    auto* painel = new QGridLayout(PnClonar);
    // The labels are flat buttons because a click on them has to do something, which a plain
    // QLabel does not signal.
    const auto botaoRotulo = [&](const char* nome, const char* texto) {
        auto* b = new QPushButton(QString::fromUtf8(texto), PnClonar);
        b->setObjectName(nome);
        b->setFlat(true);
        return b;
    };
    const auto data = [&](const char* nome) {
        auto* e = new QLineEdit(PnClonar);
        e->setObjectName(nome);
        // The mask keeps the slashes in the field's text even when nothing is typed, so an empty
        // field is not an empty string; BtSigaClick allows for this.
        e->setInputMask("99/99/9999;_");
        return e;
    };
    // A click on a date's label opens the calendar on its field.
    Lab01 = botaoRotulo("Lab01", "Data início");
    InicioFiltro = data("InicioFiltro");
    Lab02 = botaoRotulo("Lab02", "Data fim");
    FimFiltro = data("FimFiltro");
    painel->addWidget(Lab01, 0, 0);
    painel->addWidget(InicioFiltro, 0, 1);
    painel->addWidget(Lab02, 1, 0);
    painel->addWidget(FimFiltro, 1, 1);
    connect(Lab01, &QPushButton::clicked, this, [this] { MostrarCalendario(InicioFiltro, {}, 0, 0); });
    connect(Lab02, &QPushButton::clicked, this, [this] { MostrarCalendario(FimFiltro, {}, 0, 0); });
    painel->addWidget(new QLabel("Dias da semana", PnClonar), 2, 0);
    ClSemana = new QListWidget(PnClonar);
    ClSemana->setObjectName("ClSemana");
    // The row order carries meaning: BtSigaClick takes row plus 1 as the weekday number. Adding or
    // moving a row here would clone on the wrong days.
    for (const char* dia : DiasSemanaClone) {
        auto* item = new QListWidgetItem(QString::fromUtf8(dia), ClSemana);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Setting a state is what makes the check box appear; the checkable flag alone does not
        // draw one.
        item->setCheckState(Qt::Unchecked);
    }
    painel->addWidget(ClSemana, 2, 1);
    // The rhythms: a click on a label switches its button on, or off when it is on.
    auto* ritmos = new QButtonGroup(this);
    // An exclusive group would not let the user switch off the last button, and no rhythm is a
    // valid choice. The handler below keeps the buttons to one at a time instead.
    ritmos->setExclusive(false);
    int linha = 3;
    // The two pointers come in by reference so that the lambda fills the class members. The click
    // handler copies the button pointer, as the reference is gone by the time of a click.
    const auto ritmo = [&](QRadioButton*& botao, QPushButton*& rotulo, const char* nome,
                           const char* nomeRotulo, const char* texto) {
        botao = new QRadioButton(PnClonar);
        botao->setObjectName(nome);
        ritmos->addButton(botao);
        rotulo = botaoRotulo(nomeRotulo, texto);
        painel->addWidget(botao, linha, 0, Qt::AlignRight);
        painel->addWidget(rotulo, linha++, 1, Qt::AlignLeft);
        connect(rotulo, &QPushButton::clicked, botao, [botao] { botao->setChecked(!botao->isChecked()); });
    };
    ritmo(CkSemana, LbSemanal, "CkSemana", "LbSemanal", "Semanal");
    ritmo(CkQuinzena, LbQuinzenal, "CkQuinzena", "LbQuinzenal", "Quinzenal");
    ritmo(CkMes, LbMensal, "CkMes", "LbMensal", "Mensal");
    // One rhythm at a time, and none is allowed.
    connect(ritmos, &QButtonGroup::buttonToggled, this, [ritmos](QAbstractButton* ligado, bool marcado) {
        // Switching the others off sends this signal again with false, and this return ends that
        // round. With Semanal on, a click on Mensal unchecks Semanal, whose own signal stops here.
        if (!marcado)
            return;
        for (QAbstractButton* b : ritmos->buttons())
            if (b != ligado)
                b->setChecked(false);
    });
    auto* botoes = new QHBoxLayout;
    BtSiga = new QPushButton("&Siga", PnClonar);
    BtSiga->setObjectName("BtSiga");
    BtSiga->setToolTip("Executar clone");
    BtSaida = new QPushButton("Esc", PnClonar);
    BtSaida->setObjectName("BtSaida");
    BtSaida->setToolTip("Saída (Esc)");
    botoes->addWidget(BtSiga);
    botoes->addWidget(BtSaida);
    painel->addLayout(botoes, linha, 0, 1, 2);
    connect(BtSiga, &QPushButton::clicked, this, [this] {
        // A step that ends silently ends only this click, and the exception must not run on into
        // Qt's signal handling. The dialog stays open with its entries, since accept() was not
        // reached.
        try {
            BtSigaClick();
        } catch (const SilentAbort&) {
        }
    });
    connect(BtSaida, &QPushButton::clicked, this, &QDialog::reject);
    // The system's keys: Enter moves to the next control (it never starts the series by
    // itself), Esc leaves.
    AjustarTela(this);
}

// Needs `cabecalho` to be a table name with the columns recno, empresa and numero, as it goes into
// the query unquoted. `tipoNome` and `itens` are used only in mode "N".
bool TGeralClonar::ExibirClonar(const QString& tipoNome, const QString& cabecalho, const QString& itens,
                                const QString& empresa, const QString& numero, const QString& modo)
{
    // The key is kept for BtSigaClick, and the flag is cleared so that a dialog used twice does
    // not report the earlier clone.
    empresa_ = empresa;
    numero_ = numero;
    clonou_ = false;
    if (ConexaoRede()
            ->query("select recno from " + cabecalho + " where empresa=" + ColocarAspas(empresa) +
                    " and numero=" + ColocarAspas(numero) + " limit 1")
            .rows.empty()) {
        MostrarMensagem(NomeUsuario + ", o Arquivo está vazio não é possível Clonar  !!!", "Atenção", "ERRO",
                        {.cor = Vermelho});
        return false;
    }
    if (modo == "N") {
        // Only the answer "NAO" stops here; any other answer goes on to clone.
        if (MostrarMensagem(NomeUsuario + ", deseja clonar " + tipoNome + " ?", "Responda-me", "?",
                            {.cor = Amarelo}) == "NAO")
            return false;
        const ResultadoClonagem r = ClonarMovimento(*ConexaoRede(), tipoNome, empresa, numero, cabecalho,
                                                    itens, {}, NomeUsuario, CodigoMaquina);
        if (!r.clonado) {
            MostrarMensagem(r.mensagem, "Atenção", "ERRO", {.cor = Vermelho});
            return false;
        }
        MostrarMensagem(r.mensagem, "Sucesso !!!", "OK", {.cor = Verde});
        return true;
    }
    // The modal loop ends by accept() or by Esc. The flag is returned instead of the dialog's
    // result, so leaving without a series gives false.
    ExecModal(*this);
    return clonou_;
}

// The series: every chosen weekday of the period at the rhythm, each a service order cloned
// from the document, all in one unit.
void TGeralClonar::BtSigaClick()
{
    // Collects weekday numbers from 1 for Monday to 7 for Sunday: Terça and Sexta ticked give 2
    // and 5.
    std::vector<int> dias;
    for (int i = 0; i < ClSemana->count(); ++i)
        if (ClSemana->item(i)->checkState() == Qt::Checked)
            dias.push_back(i + 1);
    if (dias.empty()) {
        MostrarMensagem(NomeUsuario + ", defina o dia da semana para geração dos clones !!!", "Atenção !!!",
                        "OK", {.cor = Vermelho});
        ClSemana->setFocus();
        return;
    }
    // Strips the mask's slashes and blanks before testing, so an untouched field counts as not
    // filled.
    const auto preenchida = [](const QLineEdit* e) {
        return !QString(e->text()).remove('/').remove('_').trimmed().isEmpty();
    };
    // Each date is validated only when filled. One left blank goes to DiasClonagem as a null
    // QDate, and whether that is acceptable is answered through `recusa`.
    if (preenchida(InicioFiltro))
        ValidarDataEdit(InicioFiltro->text(), "a data início ", InicioFiltro);
    if (preenchida(FimFiltro))
        ValidarDataEdit(FimFiltro->text(), "a data fim ", FimFiltro);
    // At most one button is on, so the order of these tests does not change the result; with none
    // on, the rhythm is Nenhum.
    const RitmoClonagem ritmo = CkMes->isChecked()        ? RitmoClonagem::Mensal
                                : CkQuinzena->isChecked() ? RitmoClonagem::Quinzenal
                                : CkSemana->isChecked()   ? RitmoClonagem::Semanal
                                                          : RitmoClonagem::Nenhum;
    QString recusa;
    const std::vector<QDate> datas = DiasClonagem(
        preenchida(InicioFiltro) ? DataCampoClone(InicioFiltro) : QDate(),
        preenchida(FimFiltro) ? DataCampoClone(FimFiltro) : QDate(), dias, ritmo, NomeUsuario, recusa);
    if (!recusa.isEmpty()) {
        MostrarMensagem(recusa, "Atenção !!!", "OK", {.cor = Vermelho});
        InicioFiltro->setFocus();
        return;
    }
    // Declared outside the try because a database error leaves it as constructed and only adds the
    // message. The test below relies on such a result not counting as cloned.
    ResultadoClonagem r;
    try {
        r = ClonarSerie(*ConexaoRede(), empresa_, numero_, datas, NomeUsuario, CodigoMaquina);
    } catch (const SqlError& e) {
        r.mensagem =
            NomeUsuario + ", a clonagem não foi executada, nenhum clone foi gravado !!!" + CRLF + e.message();
    }
    if (!r.clonado) {
        MostrarMensagem(r.mensagem, "Atenção", "ERRO", {.cor = Vermelho});
        // The dialog stays open after a failure, so the same choices can be changed and tried
        // again.
        return;
    }
    // An empty list of dates does not count as a clone for the caller of ExibirClonar.
    clonou_ = !datas.empty();
    MostrarMensagem(NomeUsuario + ", clonagem concluída com sucesso !!!", "Sucesso !!!", "OK",
                    {.cor = Verde});
    accept();
}
