#include "finance/ui/lancar_comissao.h"

#include "finance/tipos_conta.h"

#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "core/text/date_texts.h"
#include "platform/sql/sql_error.h"
#include "platform/ui/dialog_service.h"
#include "widgets/dialogs/calendario.h"
#include "widgets/painel_flutuante.h"
#include "widgets/screen_helpers.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <tuple>

namespace {

void PreencherComissao(QComboBox* combo, const QString& sql)
{
    combo->clear();
    combo->addItem(QString());
    try {
        for (const auto& l : QvDbGlobal().Rede.query(sql).rows)
            combo->addItem(l[0].value_or(QString()));
    } catch (const SqlError&) {
        // A table this installation lacks leaves the list empty.
    }
}

QString DataComissaoTexto(const QDate& d)
{
    return d.isValid() ? d.toString("dd/MM/yyyy") : QString();
}

// Whether a typed date is left empty: the empty mask, or a text beginning with a blank.
bool DataComissaoVazia(const QString& texto)
{
    return texto.trimmed().isEmpty() || texto.startsWith(' ');
}

// A typed date: invalid when empty or when it is no date, read as the date check reads it (a
// two-digit year is of this century), so what the check refuses is never taken.
QDate DataComissaoDigitada(const QString& texto)
{
    return DataComissaoVazia(texto) ? QDate() : LerDataEdit(texto);
}

} // namespace

TFrmCprLancarComissao::TFrmCprLancarComissao(QWidget* parent) : QWidget(parent)
{
    setObjectName("FrmCprLancarComissao");
    setWindowTitle("Lançar comissão");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* f = new QFormLayout(this);
    f->addRow(new QLabel("  Lançar Comissão", this));
    const auto edicao = [this](QLineEdit*& e, const char* nome) {
        e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->installEventFilter(this);
        return e;
    };
    const auto lista = [this](QComboBox*& c, const char* nome) {
        c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nome));
        c->setEditable(true);
        c->installEventFilter(this);
        return c;
    };
    f->addRow("Documento Associado", edicao(DBEdit8, "DBEdit8"));
    DBEdit8->setReadOnly(true);
    // The three dates pop the calendar up from their captions, 10 pixels below the caption's top.
    for (const auto& [legenda, data, nome, nomeLegenda] :
         {std::tuple{"Data Documento", &DtDocumento, "DtDocumento", "LbDocumento"},
          std::tuple{"Data Vencimento", &DtVencimento, "DtVencimento", "LbVencimento"},
          std::tuple{"Data Pagamento", &DtPagamento, "DtPagamento", "LbPagamento"}}) {
        auto* rotulo = new QLabel(QString::fromUtf8(legenda), this);
        rotulo->setObjectName(QString::fromLatin1(nomeLegenda));
        f->addRow(rotulo, edicao(*data, nome));
        QLineEdit* e = *data;
        AoClicarRotulo(rotulo, [e, rotulo] {
            const QPoint canto = rotulo->mapToGlobal(QPoint(0, 10));
            MostrarCalendario(e, {}, canto.y(), canto.x());
        });
    }
    f->addRow("Nome do Vendedor", lista(CbVendedor, "CbVendedor"));
    f->addRow("Valor Base " + SimboloMoeda, edicao(ValorBase, "ValorBase"));
    f->addRow("(%) - Comissão", edicao(Percentual, "Percentual"));
    f->addRow("Valor Comissão " + SimboloMoeda, edicao(DbValorPrevisto, "DbValorPrevisto"));
    f->addRow("Centro de Resultado", lista(DblPrincipal, "DblPrincipal"));
    f->addRow("Plano de Contas", lista(DblSecundario, "DblSecundario"));
    f->addRow("Forma Pagamento", lista(DblForma, "DblForma"));
    f->addRow("Tipo Lançamento", lista(DBLancamento, "DBLancamento"));
    f->addRow("Conta de Saque", lista(DBlConta, "DBlConta"));
    f->addRow("Número do Cheque", edicao(DBEdit3, "DBEdit3"));
    DBMemo1 = new QPlainTextEdit(this);
    DBMemo1->setObjectName("DBMemo1");
    DBMemo1->installEventFilter(this);
    f->addRow("Histórico", DBMemo1);
    RadioButton1 = new QRadioButton("Conciliado", this);
    RadioButton1->setObjectName("RadioButton1");
    RadioButton2 = new QRadioButton("Não Conciliado", this);
    RadioButton2->setObjectName("RadioButton2");
    f->addRow(RadioButton1, RadioButton2);
    SigaComissao = new QPushButton("Siga", this);
    SigaComissao->setObjectName("SigaComissao");
    SigaComissao->setToolTip("Executar Alt + S");
    SaidaComissao = new QPushButton("Saída", this);
    SaidaComissao->setObjectName("SaidaComissao");
    SaidaComissao->setToolTip("Saída (Esc)");
    f->addRow(SigaComissao, SaidaComissao);

    PreencherComissao(CbVendedor, "select distinct Nome from vendedor order by 1");
    PreencherComissao(DblPrincipal,
                      "select distinct descricao from ccustop where tipox='D' or tipox='A' order by 1");
    PreencherComissao(DblSecundario,
                      "select distinct descricao from ccustos where tipox='D' or tipox='A' order by 1");
    PreencherComissao(DblForma, "select distinct descricao from formapag order by 1");
    // The posting type is one of the three the entries know: it is chosen, never typed.
    DBLancamento->setEditable(false);
    DBLancamento->clear();
    DBLancamento->addItems({"NORMAL", "DISTRIBUIDO", "DISTRIBUIDOR"});
    PreencherComissao(
        DBlConta,
        "select distinct clienteconta from conta where tipo='C' and coalesce(ativa,'')<>'N' order by 1");
    connect(SigaComissao, &QPushButton::clicked, this, [this] { SigaComissaoClick(); });
    connect(SaidaComissao, &QPushButton::clicked, this, [this] { close(); });
    // The system's look: the box being typed in pale yellow, back to its colour when left.
    AjustarTela(this);
}

void TFrmCprLancarComissao::Executar(const QString& valorBase, const QString& recno)
{
    ValorBase->setText(valorBase);
    recno_ = recno;
    DentroComissao();
    setWindowModality(Qt::ApplicationModal);
    show();
    DialogService::current().waitUntilClosed(*this);
}

void TFrmCprLancarComissao::DentroComissao()
{
    Percentual->clear();
    atual_ = NovaComissao(QvDbGlobal().Rede, recno_, QDate::currentDate());
    escrever(atual_);
    DtDocumento->setFocus();
}

void TFrmCprLancarComissao::escrever(const Comissao& c)
{
    DBEdit8->setText(c.documento);
    DtDocumento->setText(DataComissaoTexto(c.dataDocumento));
    DtVencimento->setText(DataComissaoTexto(c.dataVencimento));
    DtPagamento->setText(DataComissaoTexto(c.dataPagamento));
    CbVendedor->setCurrentText(c.vendedor);
    DbValorPrevisto->setText(c.valor == 0 ? QString() : TextoDinheiro(c.valor));
    DblPrincipal->setCurrentText(c.principal);
    DblSecundario->setCurrentText(c.secundario);
    DblForma->setCurrentText(c.forma);
    DBLancamento->setCurrentText(c.tipoLancamento);
    DBlConta->setCurrentText(c.conta);
    DBEdit3->setText(c.numeroDocumento);
    DBMemo1->setPlainText(c.historico);
    RadioButton1->setChecked(c.conciliado == "SIM");
    RadioButton2->setChecked(c.conciliado == QStringLiteral(u"NÃO"));
}

Comissao TFrmCprLancarComissao::ler() const
{
    Comissao c = atual_;
    c.dataDocumento = DataComissaoDigitada(DtDocumento->text());
    c.dataVencimento = DataComissaoDigitada(DtVencimento->text());
    c.dataPagamento = DataComissaoDigitada(DtPagamento->text());
    c.vendedor = CbVendedor->currentText().trimmed();
    c.valor = TextoParaValor(DbValorPrevisto->text());
    c.principal = DblPrincipal->currentText().trimmed();
    c.secundario = DblSecundario->currentText().trimmed();
    c.forma = DblForma->currentText().trimmed();
    c.tipoLancamento = DBLancamento->currentText().trimmed();
    c.conta = DBlConta->currentText().trimmed();
    c.numeroDocumento = DBEdit3->text();
    c.historico = DBMemo1->toPlainText();
    if (RadioButton1->isChecked())
        c.conciliado = "SIM";
    else if (RadioButton2->isChecked())
        c.conciliado = QStringLiteral(u"NÃO");
    return c;
}

void TFrmCprLancarComissao::PercentualExit()
{
    DbValorPrevisto->setText(TextoDinheiro(ValorComissao(ValorBase->text(), Percentual->text())));
}

void TFrmCprLancarComissao::CbVendedorExit()
{
    const QString recusa =
        RecusaVendedor(QvDbGlobal().Rede, CbVendedor->currentText().trimmed(), atual_.documento);
    if (recusa.isEmpty())
        return;
    CbVendedor->setCurrentText(QString());
    MostrarMensagem(NomeUsuario + recusa, "Atenção", "OK", {.cor = Vermelho});
}

void TFrmCprLancarComissao::SigaComissaoClick()
{
    // A payment date that is no date is refused: taken as empty it would post a commission to pay.
    // Told and refocused, the field keeps what was typed.
    if (const QString pagamento = DtPagamento->text();
        !DataComissaoVazia(pagamento) && !DataEditAceita(pagamento, "data", DtPagamento))
        return;
    const Comissao c = ler();
    const RecusaComissao recusa =
        VerificarComissao(c, TextoParaValor(ValorBase->text()), QDate::currentDate());
    if (!recusa.vazia()) {
        MostrarMensagem(NomeUsuario + recusa.texto, "Atenção", "OK", {.cor = Vermelho});
        if (QWidget* foco = findChild<QWidget*>(recusa.foco))
            foco->setFocus();
        return;
    }
    try {
        LancarComissao(QvDbGlobal().Rede, c, NomeUsuario);
    } catch (const ComissaoRecusada& recusa) {
        // As on leaving the salesperson: the name is cleared and the form stays in entry.
        CbVendedor->setCurrentText(QString());
        MostrarMensagem(NomeUsuario + recusa.texto(), "Atenção", "OK", {.cor = Vermelho});
        CbVendedor->setFocus();
        return;
    } catch (const SqlError& erro) {
        MostrarMensagem(NomeUsuario + ", a comissão não foi gravada: " + erro.message(), "Atenção", "OK",
                        {.cor = Vermelho});
        return;
    }
    if (MostrarMensagem(
            NomeUsuario +
                ", Comissão efetivada. Deseja lançar comissão p/ outro vendedor neste mesmo documento ?",
            "Responda-me", "?", {.cor = Amarelo}) == "NAO") {
        close();
        return;
    }
    DentroComissao();
}

bool TFrmCprLancarComissao::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::FocusOut) {
        if (objeto == Percentual)
            PercentualExit();
        else if (objeto == CbVendedor)
            CbVendedorExit();
    }
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        // Alt+S posts from any box: the boxes would take it as the letter typed. The percentage
        // being typed counts, as when it is left.
        if (tecla->key() == Qt::Key_S && (tecla->modifiers() & Qt::AltModifier)) {
            if (objeto == Percentual)
                PercentualExit();
            SigaComissaoClick();
            return true;
        }
        // The history is a text of its own lines: its points and line breaks stay as typed.
        if (objeto == DBMemo1)
            return QWidget::eventFilter(objeto, evento);
        // Delete clears the choice of the result centre, the plan of accounts and the account.
        if (tecla->key() == Qt::Key_Delete &&
            (objeto == DblPrincipal || objeto == DblSecundario || objeto == DBlConta)) {
            auto* combo = static_cast<QComboBox*>(objeto);
            combo->setCurrentIndex(-1);
            combo->clearEditText();
            return true;
        }
        if (tecla->text() == ".") {
            // The decimal point typed becomes the comma of the system's numbers.
            QKeyEvent virgula(QEvent::KeyPress, Qt::Key_Comma, tecla->modifiers(), ",");
            QCoreApplication::sendEvent(objeto, &virgula);
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void TFrmCprLancarComissao::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if (evento->key() == Qt::Key_S && evento->modifiers() & Qt::AltModifier) {
        SigaComissaoClick();
        return;
    }
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        focusNextChild();
        return;
    }
    QWidget::keyPressEvent(evento);
}
