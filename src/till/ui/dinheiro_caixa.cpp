#include "till/ui/dinheiro_caixa.h"

#include "till/lancamentos_caixa.h"
#include "till/sql_caixa.h"

#include "core/config/settings.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/ui/dialog_service.h"
#include "printing/comprovante_entrada.h"
#include "printing/imprimir_memo.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {
QLineEdit* CampoDinheiro(QWidget* pai, const char* nome, QFormLayout* form, const QString& rotulo,
                         const QString& texto = {})
{
    auto* e = new QLineEdit(texto, pai);
    e->setObjectName(nome);
    // The keypad's point is the decimal comma here.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        if (!t.contains('.'))
            return;
        const int cursor = e->cursorPosition();
        e->setText(QString(t).replace('.', ','));
        e->setCursorPosition(cursor);
    });
    form->addRow(rotulo, e);
    return e;
}
} // namespace

TCaixaGeralEntradaDinheiro::TCaixaGeralEntradaDinheiro(QWidget* parent) : QDialog(parent)
{
    setObjectName("TCaixaGeralEntradaDinheiro");
    setWindowTitle("Outros Recebimentos no Caixa");
    auto* raiz = new QVBoxLayout(this);
    LbRecebimento = new QLabel("  Outros Recebimentos", this);
    LbRecebimento->setObjectName("LbRecebimento");
    raiz->addWidget(LbRecebimento);
    auto* form = new QFormLayout;
    raiz->addLayout(form);
    ValorReceber = CampoDinheiro(this, "ValorReceber", form, " Valor", "0,00");
    ValorReceber->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9,.]*"), ValorReceber));
    FormaReceber = CampoDinheiro(this, "FormaReceber", form, " Forma de Pagamento");
    FinalidadeReceber = CampoDinheiro(this, "FinalidadeReceber", form, " Finalidade");
    EdCaixa = CampoDinheiro(this, "EdCaixa", form, " Caixa");
    auto* botoes = new QHBoxLayout;
    BtSiga = new QPushButton("&Siga", this);
    BtSiga->setObjectName("BtSiga");
    BtSiga->setToolTip("Executar ( Alt + S )");
    BtSaida = new QPushButton("Esc", this);
    BtSaida->setObjectName("BtSaida");
    BtSaida->setToolTip("Saída");
    botoes->addWidget(BtSiga);
    botoes->addWidget(BtSaida);
    raiz->addLayout(botoes);
    connect(BtSiga, &QPushButton::clicked, this, [this] { BtSigaClick(BtSiga); });
    connect(BtSaida, &QPushButton::clicked, this, &QDialog::reject);
    connect(FinalidadeReceber, &QLineEdit::returnPressed, this, [this] { BtSigaClick(BtSiga); });
    for (QLineEdit* e : {ValorReceber, FormaReceber, FinalidadeReceber, EdCaixa})
        connect(e, &QLineEdit::textEdited, this, [this] { BtSiga->setEnabled(true); });
}

int TCaixaGeralEntradaDinheiro::Executar()
{
    EdCaixa->setText(CodigoMaquina);
    return ExecModal(*this);
}

void TCaixaGeralEntradaDinheiro::ModoAbertura()
{
    EdCaixa->setText(CodigoMaquina);
    ValorReceber->setText("0,00");
    LbRecebimento->setText("Saldo Inicial Caixa");
    FinalidadeReceber->setText("CAIXA INICIAL");
    FinalidadeReceber->setReadOnly(true);
    FinalidadeReceber->setStyleSheet("background: silver");
    FormaReceber->setText("DINHEIRO");
}

void TCaixaGeralEntradaDinheiro::SaldoInicial()
{
    VerificarSaldoInicial([this] {
        ModoAbertura();
        ExecModal(*this);
    });
}

void TCaixaGeralEntradaDinheiro::BtSigaClick(QObject* sender)
{
    BtSiga->setEnabled(false);
    ValorReceber->setText(ValorCaixaTexto(TextoParaValor(ValorReceber->text())));
    const bool abertura = FinalidadeReceber->isReadOnly();
    const LancamentoCaixa l{EdCaixa->text(), ValorReceber->text(), FormaReceber->text(),
                            FinalidadeReceber->text()};
    if (!EfetivarEntradaCaixa(l, abertura, sender != nullptr))
        return;
    if (ImprimeComprovanteEntrada())
        ImprimirComprovanteEntrada(EmpresaPadrao, ValorReceber->text(), l.forma, l.finalidade);
    accept();
}

TCaixaGeralSaidaDinheiro::TCaixaGeralSaidaDinheiro(QWidget* parent) : QDialog(parent)
{
    setObjectName("TCaixaGeralSaidaDinheiro");
    setWindowTitle("Retirada de dinheiro do Caixa");
    auto* raiz = new QVBoxLayout(this);
    auto* titulo = new QLabel("  Retirada de Caixa", this);
    titulo->setObjectName("LbRecebimento");
    raiz->addWidget(titulo);
    auto* form = new QFormLayout;
    raiz->addLayout(form);
    ValorRetirada = CampoDinheiro(this, "ValorRetirada", form, " Valor", "0,00");
    FormaRetirada = CampoDinheiro(this, "FormaRetirada", form, " Forma de Pagamento");
    FinalidadeRetirada = CampoDinheiro(this, "FinalidadeRetirada", form, " Finalidade");
    EdCaixa = CampoDinheiro(this, "EdCaixa", form, " Caixa");
    auto* botoes = new QHBoxLayout;
    BtSiga = new QPushButton("Siga", this);
    BtSiga->setObjectName("BtSiga");
    BtSiga->setToolTip("Executar");
    BtSair = new QPushButton("Sair", this);
    BtSair->setObjectName("BtSair");
    BtSair->setToolTip("saída");
    botoes->addWidget(BtSiga);
    botoes->addWidget(BtSair);
    raiz->addLayout(botoes);
    connect(BtSiga, &QPushButton::clicked, this, &TCaixaGeralSaidaDinheiro::BtSigaClick);
    connect(BtSair, &QPushButton::clicked, this, &QDialog::reject);
    connect(FinalidadeRetirada, &QLineEdit::returnPressed, this, &TCaixaGeralSaidaDinheiro::BtSigaClick);
}

int TCaixaGeralSaidaDinheiro::Executar()
{
    EdCaixa->setText(CodigoMaquina);
    return ExecModal(*this);
}

void TCaixaGeralSaidaDinheiro::BtSigaClick()
{
    ValorRetirada->setText(ValorCaixaTexto(TextoParaValor(ValorRetirada->text())));
    const LancamentoCaixa l{EdCaixa->text(), ValorRetirada->text(), FormaRetirada->text(),
                            FinalidadeRetirada->text()};
    if (TextoParaValor(l.valor) <= 0 && !l.forma.trimmed().isEmpty() && !l.finalidade.trimmed().isEmpty()) {
        reject();
        return;
    }
    const RetiradaFeita feita = EfetivarRetiradaCaixa(l);
    if (!feita.gravada)
        return;
    if (ImprimeComprovanteRetirada()) {
        const QStringList linhas = ComprovanteRetirada(NomeCompletoEmpresa(), l, AgoraTill());
        ImprimirMemo(Settings().text("precontapapel"), 7, &linhas);
    }
    accept();
}
