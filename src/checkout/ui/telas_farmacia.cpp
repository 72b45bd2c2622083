#include "checkout/ui/telas_farmacia.h"

#include "checkout/caixa_db.h"
#include "checkout/consultas_caixa.h"
#include "checkout/importacao_farmacia.h"

#include "core/config/settings.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "platform/sql/sql_error.h"
#include "platform/ui/dialog_service.h"
#include "widgets/modelo_grade_editavel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {
QStringList EmpresasFarmacia()
{
    QStringList empresas;
    try {
        for (const auto& linha :
             ConexaoCaixaRede()->query("select descricao from empresa order by descricao").rows)
            empresas << linha.at(0).value_or(QString());
    } catch (const SqlError&) {
    }
    return empresas;
}

QString NomePrecoFarmacia(const char* coluna, const QString& padrao)
{
    const QString nome = Settings().text(coluna).trimmed();
    return nome.isEmpty() ? SimboloMoeda + padrao : nome;
}
} // namespace

// --- Informações do sistema ---------------------------------------------------------------

TGeralInfoSistema::TGeralInfoSistema(QWidget* parent) : QDialog(parent)
{
    setObjectName("GeralInfoSistema");
    setWindowTitle("Informações do sistema");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* form = new QFormLayout(this);
    auto valor = [this](const char* nome) {
        auto* l = new QLabel(this);
        l->setObjectName(nome);
        return l;
    };
    TCaixaDb* caixa = TCaixaDb::atual();
    auto* modulo = valor("NomeModulo");
    modulo->setText(" " + EstadoVariaveis().NomeModulo);
    auto* versao = valor("VersaoSistema");
    versao->setText(VersaoSistema);
    auto* usuario = valor("NomeUsuario");
    usuario->setText(" " + NomeUsuario);
    NomeVendedor = valor("NomeVendedor");
    NomeCliente = valor("NomeCliente");
    if (caixa) {
        NomeVendedor->setText(" " + caixa->venda.vendedor);
        NomeCliente->setText(" " + caixa->venda.cliente);
    }
    NumeroCaixa = valor("NumeroCaixa");
    NumeroCaixa->setText(CodigoMaquina);
    VersaoMySql = valor("VersaoMySql");
    Horario = valor("Horario");
    form->addRow("Nome do módulo", modulo);
    form->addRow("Versão", versao);
    form->addRow("Usuário / Operador", usuario);
    form->addRow("Vendedor", NomeVendedor);
    form->addRow("Cliente", NomeCliente);
    form->addRow("Caixa", NumeroCaixa);
    form->addRow("Versão MySql", VersaoMySql);
    form->addRow("Data e Hora", Horario);
    CbTipoPreco = new QComboBox(this);
    CbTipoPreco->setObjectName("CbTipoPreco");
    CbTipoPreco->addItems({"Todos", NomePrecoFarmacia("NomePrecoVenda", " Venda"),
                           NomePrecoFarmacia("NomePrecoPromocao", " Promoção"),
                           NomePrecoFarmacia("NomePrecoRevenda", " Revenda"),
                           NomePrecoFarmacia("NomePrecoPromocaoRevenda", " Promoção Revenda")});
    form->addRow("&Usar " + SimboloMoeda + " tipo de preço", CbTipoPreco);
    CbEmpresa = new QComboBox(this);
    CbEmpresa->setObjectName("CbEmpresa");
    CbEmpresa->addItems(EmpresasFarmacia());
    CbEmpresa->setCurrentText(caixa ? caixa->venda.empresa : EmpresaPadrao);
    form->addRow("Empresa", CbEmpresa);
    auto* sair = new QPushButton("Esc", this);
    sair->setObjectName("BtInfoSaida");
    connect(sair, &QPushButton::clicked, this, &QDialog::close);
    form->addRow(sair);

    // The price type: the sale's, else the machine's setting.
    int indice = 0;
    bool travado = false;
    if (caixa && caixa->venda.tipoPreco.toInt() > 0) {
        indice = std::clamp(caixa->venda.tipoPreco.toInt(), 0, 4);
        travado = true;
    } else {
        const QString aplicar = Settings().text("TipoPrecoAplicar");
        for (const auto& [digito, i] :
             {std::pair{'5', 4}, std::pair{'4', 3}, std::pair{'3', 2}, std::pair{'2', 1}})
            if (aplicar.contains(QLatin1Char(digito))) {
                indice = i;
                travado = true;
            }
    }
    CbTipoPreco->setCurrentIndex(indice);
    CbTipoPreco->setEnabled(!travado);
    indiceAnterior_ = indice;
    if (caixa && indice > 0)
        caixa->venda.tipoPreco = QString::number(indice);
    connect(CbTipoPreco, &QComboBox::currentIndexChanged, this, [this](int i) { CbTipoPrecoChange(i); });
    connect(CbEmpresa, &QComboBox::currentTextChanged, this, [](const QString& empresa) {
        if (TCaixaDb* c = TCaixaDb::atual())
            c->venda.empresa = empresa;
    });
}

void TGeralInfoSistema::MostrarInfo()
{
    try {
        VersaoMySql->setText(ValorCaixa("select version()", ConexaoCaixaRede()).remove("-beta"));
        Horario->setText(" " +
                         ValorCaixa("select date_format(now(),'%d/%m/%Y %H:%i:%s')", ConexaoCaixaRede()));
    } catch (const SqlError&) {
    }
    show();
    raise();
}

void TGeralInfoSistema::CbTipoPrecoChange(int indice)
{
    TCaixaDb* caixa = TCaixaDb::atual();
    if (caixa && caixa->BalcaoMaq.active() && !caixa->BalcaoMaq.isEmpty() && indice != indiceAnterior_) {
        const QSignalBlocker bloqueio(CbTipoPreco);
        CbTipoPreco->setCurrentIndex(indiceAnterior_);
        MostrarMensagem(
            ComUsuario(
                ", não é possível alterar o tipo de preço uma vez já iniciada a venda de produtos !!!"),
            "Atenção", "OK", {.cor = Vermelho});
        return;
    }
    indiceAnterior_ = indice;
    if (caixa)
        caixa->venda.tipoPreco = indice > 0 ? QString::number(indice) : QString();
}

// --- Importação ABCFarma ---------------------------------------------------------------------

TRelImportFarmacia::TRelImportFarmacia(QWidget* parent) : QDialog(parent)
{
    setObjectName("RelImportFarmacia");
    setWindowTitle("Importção dados ABCFarma");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* raiz = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    CbEmpresaTxt = new QComboBox(this);
    CbEmpresaTxt->setObjectName("CbEmpresaTxt");
    CbEmpresaTxt->addItem(QString());
    CbEmpresaTxt->addItems(EmpresasFarmacia());
    form->addRow("Empresa", CbEmpresaTxt);
    raiz->addLayout(form);
    auto* aliquotas = new QHBoxLayout;
    RbFarmaAliq12 = new QRadioButton("Aliquota 12%", this);
    RbFarmaAliq17 = new QRadioButton("Aliquota 17%", this);
    RbFarmaAliq18 = new QRadioButton("Aliquota 18%", this);
    RbFarmaAliq19 = new QRadioButton("Aliquota 19%", this);
    RbFarmaAliq19->setChecked(true);
    for (QRadioButton* r : {RbFarmaAliq12, RbFarmaAliq17, RbFarmaAliq18, RbFarmaAliq19})
        aliquotas->addWidget(r);
    raiz->addLayout(aliquotas);
    CkbCustoFarma = new QCheckBox("Atualizar preço custo", this);
    raiz->addWidget(CkbCustoFarma);
    Progresso = new QProgressBar(this);
    Progresso->hide();
    raiz->addWidget(Progresso);
    auto* botoes = new QHBoxLayout;
    BtnSiga = new QPushButton("&Siga", this);
    BtnSiga->setObjectName("BtnSiga");
    auto* sair = new QPushButton("Esc", this);
    sair->setObjectName("BtSair");
    botoes->addWidget(BtnSiga);
    botoes->addWidget(sair);
    raiz->addLayout(botoes);
    connect(BtnSiga, &QPushButton::clicked, this, [this] { BtnSigaClick(); });
    connect(sair, &QPushButton::clicked, this, &QDialog::close);
}

void TRelImportFarmacia::BtnSigaClick()
{
    const QString empresa = CbEmpresaTxt->currentText().trimmed();
    if (empresa.isEmpty()) {
        MostrarMensagem(NomeUsuario + " , informe o nome da empresa, a ser analisada!", "Atenção", "OK",
                        {.cor = Vermelho});
        CbEmpresaTxt->setFocus();
        return;
    }
    const QString arquivo =
        ChooseOpenFile(this, "Selecione o TXT a importar", PastaSistema, "Arquivos txt (*.txt)");
    if (arquivo.isEmpty())
        return;
    OpcoesImportacaoFarmacia opcoes;
    opcoes.empresa = empresa;
    opcoes.aliquota = RbFarmaAliq19->isChecked()   ? 19
                      : RbFarmaAliq18->isChecked() ? 18
                      : RbFarmaAliq17->isChecked() ? 17
                                                   : 12;
    opcoes.atualizarCusto = CkbCustoFarma->isChecked();
    opcoes.progresso = [this](int linha, int total) {
        Progresso->setMaximum(total);
        Progresso->setValue(linha);
    };
    BtnSiga->setEnabled(false);
    Progresso->show();
    const ResultadoImportacaoFarmacia r = ImportarArquivoFarmacia(arquivo, opcoes);
    Progresso->hide();
    Progresso->setValue(0);
    BtnSiga->setEnabled(true);
    if (r.ok)
        MostrarMensagem("Processo realizado com sucesso!", "Sucesso", "OK", {.cor = Verde});
    else
        MostrarMensagem(NomeUsuario + " ,erro no momento de importar dados verifique a mensagem: " + r.erro,
                        "Atenção", "OK", {.cor = Vermelho});
}

// --- Receita retida --------------------------------------------------------------------------

TZefraReceitaRetida::TZefraReceitaRetida(QWidget* parent)
    : QWidget(parent), receitas_(std::make_unique<Dataset>(ConexaoCaixaRede(), "ZefraReceita"))
{
    setObjectName("ZefraReceitaRetida");
    setWindowTitle("Receita retida");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* raiz = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    auto botao = [this, barra](const char* nome, const QString& legenda, const QString& dica,
                               std::function<void()> acao) {
        auto* b = new QPushButton(legenda, this);
        b->setObjectName(nome);
        b->setToolTip(dica);
        connect(b, &QPushButton::clicked, this, std::move(acao));
        barra->addWidget(b);
    };
    botao("BtSalvar", "&Gravar", "Salvar dados", [this] { BtSalvarClick(); });
    botao("BtSair", "E&sc", "Sair", [this] { close(); });
    botao("BtIncluir", "&Incluir", "Incluir novo registro", [this] { BtIncluirClick(); });
    botao("BtCancelar", "&Calcelar", "Cancelar inclusão", [this] { BtCancelarClick(); });
    botao("BtExcluir", "&Excluir", "Excluir registro", [this] { BtExcluirClick(); });
    botao("BtFiltro", "&Filtro", "Filtrar registros", [this] {
        InputRequest r;
        r.title = "Filtro";
        r.label = " Número";
        r.parent = this;
        if (const auto numero = DialogService::current().input(r))
            Filtrar(*numero, {});
    });
    barra->addStretch();
    raiz->addLayout(barra);
    DbgitemReceita = new QTableView(this);
    DbgitemReceita->setObjectName("DbgitemReceita");
    raiz->addWidget(DbgitemReceita, 1);
    receitas_->afterInsert = [](Dataset& d) { d.fieldByName("tipouso").setRaw(QStringLiteral("HUMANO")); };
    Filtrar({}, {});
    modelo_ = new ModeloGradeEditavel(*receitas_, this);
    modelo_->postarAoDigitar = false;
    modelo_->somenteLeitura = {"tipouso"};
    modelo_->setColumns({"empresa", "numero", "medico", "dataprescricao", "registro", "tiporeceita",
                         "tipouso", "conselho", "conselhouf", "paciente", "idade", "unidadeidade", "sexo",
                         "cid", "comprador", "numerodocumento", "documento", "orgaoexpedidor", "expedidoruf"},
                        {"Empresa [F3]", "Núm venda", "Médico", "Data presc", "Registro", "Tipo receita [F3]",
                         "Uso", "Conselho", "UF", "Nome Paciente", "Idade Paciente", "Unidade Idade",
                         "Sexo Paciente", "CID", "Nome Comprador", "Documento Comprador",
                         "Tipo Documento [F3]", "Expedidor [F3]", "UF Expedidor"});
    DbgitemReceita->setModel(modelo_);
}

TZefraReceitaRetida::~TZefraReceitaRetida() = default;

void TZefraReceitaRetida::Filtrar(const QString& numero, const QDate& desde)
{
    QStringList condicoes;
    if (!numero.trimmed().isEmpty())
        condicoes << "numero like " + ColocarAspas(numero.trimmed() + "%");
    if (desde.isValid())
        condicoes << "dataprescricao>=" + ColocarAspas(desde.toString("yyyy-MM-dd"));
    receitas_->close();
    receitas_->setSql("select * from zefrareceita" +
                      (condicoes.isEmpty() ? QString() : " where " + condicoes.join(" and ")) +
                      " order by recno");
    receitas_->open();
    if (modelo_)
        modelo_->reload();
}

void TZefraReceitaRetida::BtIncluirClick()
{
    receitas_->append();
    if (modelo_)
        modelo_->reload();
}

void TZefraReceitaRetida::BtSalvarClick()
{
    if (receitas_->state() == Dataset::State::Edit || receitas_->state() == Dataset::State::Insert)
        receitas_->post();
    if (modelo_)
        modelo_->reload();
}

void TZefraReceitaRetida::BtCancelarClick()
{
    receitas_->cancel();
    if (modelo_)
        modelo_->reload();
}

void TZefraReceitaRetida::BtExcluirClick()
{
    if (!receitas_->active() || receitas_->isEmpty())
        return;
    if (modelo_ && modelo_->currentRow() >= 0)
        receitas_->setRecNo(modelo_->currentRow() + 1);
    if (MostrarMensagem(NomeUsuario +
                            ", tem certeza que deseja excluir a receita associada ao movimento de número[" +
                            receitas_->fieldByName("numero").asString() + "] ?",
                        "Responda-me", "?", {.cor = Amarelo}) != "SIM")
        return;
    ExecutarCaixa("delete from zefrareceita where recno=" +
                      ColocarAspas(receitas_->fieldByName("recno").asString()),
                  ConexaoCaixaRede());
    Filtrar({}, {});
}
