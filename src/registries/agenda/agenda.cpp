#include "registries/agenda/agenda.h"

#include "registries/agenda/agenda_regras.h"
#include "registries/cadastro_cliente.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "platform/sql/dataset.h"
#include "platform/sql/dataset_model.h"
#include "platform/ui/ctrl_tdb_grid.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TAgenda::TAgenda(QWidget* parent) : QDialog(parent), lista_(std::make_unique<Dataset>(&QvDbGlobal().Rede))
{
    setObjectName("Agenda");
    setWindowTitle("Agenda ");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* l = new QVBoxLayout(this);
    auto* fontes = new QHBoxLayout;
    for (const FonteAgenda& f : FontesAgenda()) {
        auto* b = new QPushButton(f.botao, this);
        b->setEnabled(f.direito.isEmpty() || TemDireito(f.direito, false));
        connect(b, &QPushButton::clicked, this, [this, t = f.tipo] { DefineSource(t); });
        fontes->addWidget(b);
        Botoes.insert(f.tipo, b);
    }
    l->addLayout(fontes);
    auto* busca = new QFormLayout;
    NomePesquisa = new QLineEdit(this);
    connect(NomePesquisa, &QLineEdit::textEdited, this, [this](const QString& t) { NomePesquisaMudou(t); });
    busca->addRow(" Nome para Pesquisa:", NomePesquisa);
    EdEmail = new QLineEdit(this);
    auto* siga = new QPushButton("Siga", this);
    connect(siga, &QPushButton::clicked, this, [this] { SigaEmailClick(); });
    auto* linhaEmail = new QHBoxLayout;
    linhaEmail->addWidget(EdEmail);
    linhaEmail->addWidget(siga);
    busca->addRow(" A quem pertence esse email ? ", linhaEmail);
    l->addLayout(busca);
    DbgLista = new ctrlTDBGrid(this);
    DbgLista->setObjectName("DbgLista");
    modelo_ = new DatasetModel(*lista_, DbgLista);
    DbgLista->setModel(modelo_);
    modelo_->followSelection(DbgLista->selectionModel());
    DbgLista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->addWidget(DbgLista);
    auto* dados = new QFormLayout;
    for (const char* c :
         {"nome", "FoneComercial", "FoneResidencial", "Endereco", "Cidade", "Email", "Fax", "Bairro", "CEP",
          "UF", "Apelido", "Contato", "Nascimento", "INDICACAO", "TELEFONE", "EMAIL", "ANIVERSARIO"}) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString("Db") + c);
        caixas_.insert(c, e);
        dados->addRow(c, e);
    }
    l->addLayout(dados);
    auto* acoes = new QHBoxLayout;
    BtSalvar = new QPushButton("&Salvar", this);
    BtIncluir = new QPushButton("&Incluir", this);
    BtExcluir = new QPushButton("&Excluir", this);
    auto* saida = new QPushButton("( Esc )", this);
    for (QPushButton* b : {BtSalvar, BtIncluir, BtExcluir, saida})
        acoes->addWidget(b);
    connect(BtSalvar, &QPushButton::clicked, this, [this] { SalvarClick(); });
    connect(BtIncluir, &QPushButton::clicked, this, [this] { IncluirClick(); });
    connect(BtExcluir, &QPushButton::clicked, this, [this] { ExcluirClick(); });
    connect(saida, &QPushButton::clicked, this, &QDialog::reject);
    l->addLayout(acoes);
    lista_->afterScroll = [this](Dataset&) { mostrarLinha(); };
    DefineSource(
        FonteInicialAgenda(Botoes.value("cliente")->isEnabled(), Botoes.value("fornec")->isEnabled()));
}

TAgenda::~TAgenda() = default;

void TAgenda::DefineSource(const QString& tipo)
{
    const FonteAgenda& f = FonteAgendaDoTipo(tipo);
    tipo_ = f.tipo;
    const bool parceiro = tipo_ == "amigo";
    BtIncluir->setVisible(parceiro);
    BtExcluir->setVisible(parceiro);
    lista_->close();
    AbrirSql(*lista_, &QvDbGlobal().Rede, f.sqlInicial);
    modelo_->setColumns(tipo_ == "revenda" ? QStringList{f.campoNome, "razaosocial"}
                                           : QStringList{f.campoNome},
                        tipo_ == "revenda"          ? QStringList{"Nome Fantasia", "Razão Social"}
                        : f.campoNome == "fantasia" ? QStringList{"Nome Fantasia"}
                                                    : QStringList{"Nome"});
    const QStringList colunas = ColunasAgenda(tipo_);
    for (auto it = caixas_.begin(); it != caixas_.end(); ++it)
        it.value()->setVisible(colunas.contains(it.key()));
    setWindowTitle(f.titulo);
    mostrarLinha();
    NomePesquisa->setFocus();
}

void TAgenda::mostrarLinha()
{
    for (auto it = caixas_.begin(); it != caixas_.end(); ++it) {
        Field* f = lista_->active() && !lista_->isEmpty() ? lista_->findField(it.key()) : nullptr;
        it.value()->setText(f ? f->asString() : QString());
    }
}

void TAgenda::NomePesquisaMudou(const QString& texto)
{
    const QString t = texto.toUpper();
    const QString sql = SqlBuscaAgenda(tipo_, t);
    if (sql.isEmpty()) {
        if (!lista_->active())
            return;
        for (lista_->first(); !lista_->eof(); lista_->next())
            if (lista_->fieldByName("nome").asString().toUpper().startsWith(t))
                return;
        lista_->first();
        return;
    }
    lista_->close();
    AbrirSql(*lista_, &QvDbGlobal().Rede, sql);
    mostrarLinha();
}

void TAgenda::SigaEmailClick()
{
    const QString fantasia = ClienteDoEmail(EdEmail->text());
    if (fantasia.isEmpty())
        return;
    if (MostrarMensagem(NomeUsuario + " foi encontrado esse email em [" + fantasia +
                            "] deseja acessar o cliente ?",
                        "Responda-me...", "?", {.cor = Amarelo}) == "SIM")
        AbrirCadastroCliente(fantasia, {}, {}, {}, nullptr);
}

void TAgenda::SalvarClick()
{
    if (!lista_->active() || lista_->isEmpty())
        return;
    const QString recusa =
        RecusaEdicaoAgenda(tipo_, TemDireito("AeiAlterarCliente", false),
                           TemDireito("AeiAlterarFornec", false), TemDireito("VendedorAlterar", false));
    if (!recusa.isEmpty()) {
        MostrarMensagem(recusa, "Atenção...", "ERRO", {.cor = Vermelho});
        return;
    }
    QStringList colunas, valores;
    for (const QString& c : ColunasAgenda(tipo_)) {
        colunas << c;
        valores << caixas_.value(c)->text();
    }
    const QString motivo =
        GravarLinhaAgenda(tipo_, lista_->fieldByName("recno").asString(), colunas, valores);
    if (!motivo.isEmpty()) {
        MostrarMensagem(motivo, "Atenção...", "ERRO", {.cor = Vermelho});
        return;
    }
    const QString recno = lista_->fieldByName("recno").asString();
    lista_->refresh();
    lista_->locate({"recno"}, {recno}, true);
}

void TAgenda::IncluirClick()
{
    if (tipo_ != "amigo")
        return;
    QvDbGlobal().Rede.execute("insert into amigos (nome) values ('')");
    const QString recno = QString::number(QvDbGlobal().Rede.lastInsertId());
    lista_->refresh();
    lista_->locate({"recno"}, {recno}, true);
    DbgLista->setFocus();
}

void TAgenda::ExcluirClick()
{
    if (tipo_ != "amigo" || !lista_->active() || lista_->isEmpty())
        return;
    const QString nome = lista_->fieldByName("nome").asString();
    if (MostrarMensagem(NomeUsuario + ", Deseja Excluir [" + nome + "] ?", "Responda-me", "?",
                        {.cor = Amarelo}) != "SIM")
        return;
    ExcluirParceiro(lista_->fieldByName("recno").asString(), nome);
    lista_->refresh();
    DbgLista->setFocus();
}

void AbrirAgenda()
{
    auto* janela = new TAgenda;
    janela->setModal(true);
    janela->show();
}
