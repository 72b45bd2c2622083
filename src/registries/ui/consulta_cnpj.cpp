/*
 * Shows a modal window that looks up a CNPJ on the web and hands the company data found to a
 * record. ConsultaClick does the lookup and passes the answer to mostrar, which fills the boxes;
 * the boxes are the only place the answer is kept, and dados reads it back from them.
 * ConsultarCnpj opens the window with a starting CNPJ and, when given a dataset, passes the
 * contents on to GravarDadosCnpj.
 */
#include "registries/ui/consulta_cnpj.h"

#include "core/services/mensagem.h"
#include "core/services/progresso.h"
#include "core/text/conversoes.h"
#include "platform/ui/dialog_service.h"
#include "widgets/screen_helpers.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormConsultaCnpj::TFormConsultaCnpj(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Consulta de CNPJ");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Consulta CNPJ Receita Federal", this));
    auto* form = new QFormLayout;
    layout->addLayout(form);
    EditCNPJ = new QLineEdit(this);
    EditCNPJ->setObjectName("EditCNPJ");
    // The first twelve places take letters (typed in either case, shown in upper case) for the
    // alphanumeric CNPJ; the check digits are digits.
    EditCNPJ->setInputMask(">NNNNNNNN/NNNN-00;_");
    form->addRow("  Digite o CNPJ", EditCNPJ);
    // Holds the addresses of the member pointers, so the loop can create each box and store it in
    // its member. mostrar and dados use these members without a test, so a box they use must be
    // listed here.
    const std::pair<QLineEdit**, const char*> caixas[] = {
        {&EditRazaoSocial, "  Razão Social"},
        {&EditTipo, "  Tipo de Empresa"},
        {&EditFantasia, "  Fantasia"},
        {&EditEndereco, "  Endereço"},
        {&EditNumero, "  Número"},
        {&EditComplemento, "  Complemento"},
        {&EditBairro, "  Bairro"},
        {&EditCidade, "  Cidade"},
        {&EditUF, "  UF"},
        {&EditCEP, "  Cep"},
        {&EditSituacao, "  Situação"},
    };
    for (const auto& [caixa, rotulo] : caixas) {
        *caixa = new QLineEdit(this);
        (*caixa)->setReadOnly(true);
        (*caixa)->setEnabled(false);
        form->addRow(rotulo, *caixa);
    }
    auto* botoes = new QHBoxLayout;
    layout->addLayout(botoes);
    auto* consulta = new QPushButton("Consulta", this);
    consulta->setToolTip("Consulta CNPJ na Sefaz");
    auto* salvar = new QPushButton("Salvar no Arquivo", this);
    salvar->setToolTip("Escrever as informações no arquivo");
    auto* sair = new QPushButton("Sair", this);
    sair->setToolTip("Saida (Esc)");
    for (auto* b : {consulta, salvar, sair})
        botoes->addWidget(b);
    // What a lookup showed belongs to the CNPJ looked up: another one typed takes it away, so the
    // record never gets one company's address under another's CNPJ.
    connect(EditCNPJ, &QLineEdit::textEdited, this, [this] { mostrar({}); });
    connect(consulta, &QPushButton::clicked, this, [this] { ConsultaClick(); });
    connect(salvar, &QPushButton::clicked, this, &QDialog::accept);
    connect(sair, &QPushButton::clicked, this, &QDialog::reject);
    AjustarTela(this);
}

void TFormConsultaCnpj::ConsultaClick()
{
    MostrarAlerta({}, 0);
    // The test is made on the text without mask characters, since the separators of the input mask
    // would make an untouched field look filled.
    const QString digitos = CnpjSemMascara(EditCNPJ->text());
    if (digitos.trimmed().isEmpty()) {
        MostrarMensagem("O CNPJ deve ser informado para que seja realizada a consulta!", "ATENÇÃO", "OK",
                        {.cor = Vermelho, .foco = EditCNPJ});
        return;
    }
    // Emptied before the lookup starts, so a failed one leaves blank boxes and not the data of an
    // earlier company.
    mostrar({});
    MostrarAlerta("Consultando, aguarde...", 0);
    try {
        const DadosCnpj d = ConsultarCnpjWeb(digitos);
        // The waiting notice is taken down on success and in the catch, before the error message
        // is shown.
        MostrarAlerta({}, 0);
        mostrar(d);
    } catch (const FalhaConsultaCnpj& f) {
        MostrarAlerta({}, 0);
        MostrarMensagem(f.texto(), "ATENÇÃO", "OK", {.cor = Vermelho});
    }
}

// Sets each result box, so a default DadosCnpj clears them.
void TFormConsultaCnpj::mostrar(const DadosCnpj& d)
{
    EditTipo->setText(d.tipo);
    EditRazaoSocial->setText(d.nome);
    EditFantasia->setText(d.fantasia);
    EditEndereco->setText(d.logradouro);
    EditNumero->setText(d.numero);
    EditComplemento->setText(d.complemento);
    EditBairro->setText(d.bairro);
    EditCidade->setText(d.municipio);
    EditUF->setText(d.uf);
    EditCEP->setText(d.cep);
    EditSituacao->setText(d.situacao);
}

// The values are given by position and must follow the member order of DadosCnpj, which is not the
// order on screen: the type comes before the name. The last member has no box and is left empty.
DadosCnpj TFormConsultaCnpj::dados() const
{
    return {EditTipo->text(),   EditRazaoSocial->text(), EditFantasia->text(), EditEndereco->text(),
            EditNumero->text(), EditComplemento->text(), EditBairro->text(),   EditCidade->text(),
            EditUF->text(),     EditCEP->text(),         EditSituacao->text(), {}};
}

void ConsultarCnpj(const QString& cnpj, Dataset* ds, const QString& tabela,
                   const std::function<bool()>& editar)
{
    TFormConsultaCnpj janela;
    // setText does not emit textEdited and starts no lookup; the user still has to press
    // "Consulta". The input mask puts the separators back.
    janela.EditCNPJ->setText(CnpjSemMascara(cnpj));
    // Both buttons only close the window: what the boxes hold then is what the record gets.
    ExecModal(janela);
    // With a null ds the window serves for viewing only and nothing is written.
    if (ds)
        GravarDadosCnpj(janela.dados(), *ds, tabela, editar);
}
