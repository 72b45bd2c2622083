#include "registries/ui/pagina_animal.h"
#include "registries/cadastro_regras.h"

#include "registries/pet_animal_regras.h"
#include "registries/ui/glifo_botao.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset_model.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "widgets/editores_grade.h"
#include "widgets/modelo_grade_editavel.h"
#include "widgets/screen_helpers.h"
#include "widgets/window_helpers.h"

#include <QDate>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

const QColor VerdeClaro(193, 255, 193);

// Odd rows white, even rows light green, a dead animal red, bold, italic and struck out, the
// focused cell yellow.
class CoresAnimal : public EditoresGrade
{
public:
    CoresAnimal(QObject* pai, std::function<bool(int)> morto) : EditoresGrade(pai), morto_(std::move(morto))
    {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const auto* grade = qobject_cast<const QAbstractItemView*>(option.widget);
        const bool focada = grade && grade->hasFocus() && grade->currentIndex() == index;
        QStyleOptionViewItem o = option;
        QColor fundo = (index.row() + 1) % 2 == 0 ? VerdeClaro : QColor(Qt::white);
        QColor fonte = Qt::black;
        if (morto_ && morto_(index.row())) {
            fonte = Qt::red;
            o.font.setBold(true);
            o.font.setItalic(true);
            o.font.setStrikeOut(true);
        }
        if (focada) {
            fundo = Qt::yellow;
            fonte = Qt::black;
            o.state &= ~QStyle::State_Selected;
        }
        painter->fillRect(option.rect, fundo);
        o.palette.setColor(QPalette::Text, fonte);
        o.palette.setColor(QPalette::HighlightedText, fonte);
        QStyledItemDelegate::paint(painter, o, index);
    }

private:
    std::function<bool(int)> morto_;
};

// The grid's cells, with the columns given centred.
class ModeloAnimal : public ModeloGradeEditavel
{
public:
    ModeloAnimal(Dataset& ds, QObject* pai, QStringList centradas)
        : ModeloGradeEditavel(ds, pai), centradas_(std::move(centradas))
    {}
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::TextAlignmentRole && index.isValid()) {
            const Field* f = campo(index);
            if (f && centradas_.contains(f->name(), Qt::CaseInsensitive))
                return QVariant(Qt::AlignCenter);
        }
        return ModeloGradeEditavel::data(index, role);
    }

private:
    QStringList centradas_;
};

ctrlTDBGrid* Grade(QWidget* pai, const char* nome, Dataset& ds, const QStringList& campos,
                   const QStringList& titulos, const QStringList& centradas = {})
{
    auto* g = new ctrlTDBGrid(pai);
    g->setObjectName(nome);
    auto* m = new ModeloAnimal(ds, g, centradas);
    m->setColumns(campos, titulos);
    g->setModel(m);
    m->followSelection(g->selectionModel());
    return g;
}

} // namespace

TPaginaAnimal::TPaginaAnimal(QWidget* janela)
    : QWidget(janela), PetAnimal(&QvDbGlobal().Rede, "petanimal"), Animal(&QvDbGlobal().Rede, "Animal"),
      PetConsulta(&QvDbGlobal().Rede, "PetConsulta"), janela_(janela)
{
    setObjectName("PgAnimal");
    // The animal row is written by the window itself (every changed field reaches the log): the
    // dataset never writes by itself, so a cancelled insert leaves nothing behind.
    PetAnimal.cachedUpdates = true;
    PetAnimal.addCalculatedField("veterinario", FieldType::String, 50);
    PetAnimal.addCalculatedField("habitacao", FieldType::String, 30);
    PetAnimal.addCalculatedField("idade", FieldType::String, 15);
    PetConsulta.addCalculatedField("veterinario", FieldType::String, 50);
    Animal.readOnly = true;
    PetConsulta.readOnly = true;

    auto* l = new QVBoxLayout(this);
    DbgPetAnimal =
        Grade(this, "DbgPetAnimal", PetAnimal,
              {"nome", "nascimento", "veterinario", "sexo", "raca", "habitacao", "pelagem", "especie"},
              {"Nome", "Nascimento", "Veterinário [F3]", "Sexo", "Raça [F3]", "Habitação [F3]",
               "Pelagem [F3]", "Espécie [F3]"},
              {"nascimento", "sexo"});
    l->addWidget(DbgPetAnimal, 3);
    auto* campos = new QFormLayout;
    const auto edit = [this, campos](const char* nome, const QString& rotulo) {
        auto* e = new QLineEdit(this);
        e->setObjectName(nome);
        campos->addRow(rotulo, e);
        return e;
    };
    DbChip = edit("DbChip", "Chip");
    DbPedigree = edit("DbPedigree", "Pedigree");
    DbIdade = edit("DbIdade", "Idade");
    DbAtualizado = edit("DbAtualizado", "Atualizado");
    DbFaleceu = edit("DbFaleceu", "Faleceu");
    DbPetCodigo = edit("DbPetCodigo", "Código");
    DbIdade->setReadOnly(true);
    DbAtualizado->setReadOnly(true);
    l->addLayout(campos);
    BtVincular = new QPushButton("Vincular", this);
    BtVincular->setObjectName("BtVincular");
    BtVincular->setToolTip("Criar vínculo ao animal");
    l->addWidget(BtVincular);

    // The link panel.
    PnVincular = new QFrame(janela);
    PnVincular->setObjectName("PnVincular");
    PnVincular->setFrameShape(QFrame::Panel);
    PnVincular->setAutoFillBackground(true);
    auto* lv = new QVBoxLayout(PnVincular);
    auto* cabeca = new QHBoxLayout;
    cabeca->addWidget(new QLabel("   Animais sem vínculo", PnVincular));
    BtAnimalSiga = new QPushButton("Vincular", PnVincular);
    BtAnimalSiga->setObjectName("BtAnimalSiga");
    NewExcluir = new QPushButton("Excluir", PnVincular);
    NewExcluir->setObjectName("NewExcluir");
    NewExcluir->setToolTip("Excluir animal");
    BtAnimalSaida = new QPushButton("Sair", PnVincular);
    BtAnimalSaida->setObjectName("BtAnimalSaida");
    BtAnimalSaida->setToolTip("Sair");
    PorGlifo(BtAnimalSiga, "siga32");
    PorGlifo(NewExcluir, "excluir32");
    PorGlifo(BtAnimalSaida, "saida32");
    for (QPushButton* b : {BtAnimalSiga, NewExcluir, BtAnimalSaida})
        cabeca->addWidget(b);
    lv->addLayout(cabeca);
    DbgAnimal = Grade(PnVincular, "DbgAnimal", Animal, {"nome", "raca"}, {"Nome do animal", "Raça"});
    lv->addWidget(DbgAnimal);
    lv->addWidget(new QLabel("Últimas consultas", PnVincular));
    DbgConsulta =
        Grade(PnVincular, "DbgConsulta", PetConsulta, {"data", "veterinario"}, {"Data", "Veterinário"});
    lv->addWidget(DbgConsulta);
    MemoObservacao = new QPlainTextEdit(PnVincular);
    MemoReceita = new QPlainTextEdit(PnVincular);
    MemoObservacao->setReadOnly(true);
    MemoReceita->setReadOnly(true);
    lv->addWidget(MemoObservacao);
    lv->addWidget(MemoReceita);
    for (ctrlTDBGrid* g : {DbgAnimal, DbgConsulta}) {
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setItemDelegate(new CoresAnimal(g, {}));
    }
    PnVincular->hide();

    Animal.afterScroll = [this](Dataset&) { AnimalScroll(); };
    PetConsulta.afterScroll = [this](Dataset&) {
        MemoObservacao->setPlainText(TextoAparado(PetConsulta, "observacao"));
        MemoReceita->setPlainText(TextoAparado(PetConsulta, "obsreceita"));
    };
    connect(BtVincular, &QPushButton::clicked, this, [this] { BtVincularClick(); });
    connect(NewExcluir, &QPushButton::clicked, this, [this] { NewExcluirClick(); });
    connect(BtAnimalSaida, &QPushButton::clicked, this, [this] { BtAnimalSaidaClick(); });
}

QString TPaginaAnimal::nomeDe(const QString& tabela, const QString& chave, const QString& valor,
                              const QString& campo)
{
    const QString k = tabela + "|" + valor;
    if (!nomes_.contains(k))
        nomes_.insert(k, BuscarCampo(tabela, nullptr, chave, valor, campo));
    return nomes_.value(k);
}

void TPaginaAnimal::ligarCalculados()
{
    // The names behind the numbers and the age, for every row the grid shows: displayTextAt
    // puts each row in the buffer while the grid reads it. Calculated fields exist once their
    // dataset has been opened, and their handlers stay from then on.
    if (PetAnimal.findField("veterinario") && !PetAnimal.fieldByName("veterinario").onGetText) {
        PetAnimal.fieldByName("veterinario").onGetText = [this](Field&, QString& texto, bool) {
            const QString id = TextoAparado(PetAnimal, "id_veterinario");
            texto = id.isEmpty() ? QString() : nomeDe("dentista", "recno", id, "nome");
        };
        PetAnimal.fieldByName("habitacao").onGetText = [this](Field&, QString& texto, bool) {
            const QString id = TextoAparado(PetAnimal, "id_habitacao");
            texto = id.isEmpty() ? QString() : nomeDe("pethabitacao", "id_habitacao", id, "descricao");
        };
        // The last save as the clerk reads it, to the minute.
        PetAnimal.fieldByName("atualizado").onGetText = [](Field& f, QString& texto, bool) {
            if (!f.isNull())
                texto = f.asDateTime().toString("dd/MM/yyyy HH:mm");
        };
        PetAnimal.fieldByName("idade").onGetText = [this](Field&, QString& texto, bool) {
            const QDate hoje = DataServidor.isValid() ? DataServidor : QDate::currentDate();
            texto = IdadeAnimal(TextoAparado(PetAnimal, "nascimento"), TextoAparado(PetAnimal, "falecimento"),
                                hoje);
        };
    }
    if (PetConsulta.findField("veterinario") && !PetConsulta.fieldByName("veterinario").onGetText)
        PetConsulta.fieldByName("veterinario").onGetText = [this](Field&, QString& texto, bool) {
            const QString id = TextoAparado(PetConsulta, "id_veterinario");
            texto = id.isEmpty() ? QString() : nomeDe("dentista", "recno", id, "nome");
        };
}

void TPaginaAnimal::PintarGrade()
{
    DbgPetAnimal->setItemDelegate(new CoresAnimal(DbgPetAnimal, [this](int linha) {
        Field* f = PetAnimal.active() ? PetAnimal.findField("falecimento") : nullptr;
        return f && !PetAnimal.rawAt(linha, f->index()).value_or(QString()).trimmed().isEmpty();
    }));
}

void TPaginaAnimal::CarregarAnimais(const QString& idCliente)
{
    idCliente_ = idCliente;
    nomes_.clear();
    PetAnimal.close();
    AbrirSql(PetAnimal, &QvDbGlobal().Rede, SqlAnimaisCliente(idCliente));
    ligarCalculados();
    FormatarTitulosGrade(DbgPetAnimal, QColor(128, 0, 0), Qt::white, 0);
}

void TPaginaAnimal::BtVincularClick()
{
    Animal.close();
    AbrirSql(Animal, &QvDbGlobal().Rede, SqlAnimaisSemDono());
    FormatarTitulosGrade(DbgAnimal, QColor(128, 0, 0), Qt::white, 0);
    AnimalScroll();
    PnVincular->adjustSize();
    CentralizarPainel(PnVincular, DbgAnimal, janela_->width(), janela_->height(), true, {});
}

void TPaginaAnimal::AnimalScroll()
{
    PetConsulta.close();
    MemoObservacao->clear();
    MemoReceita->clear();
    if (!Animal.active() || Animal.isEmpty())
        return;
    AbrirSql(PetConsulta, &QvDbGlobal().Rede, SqlConsultasAnimal(TextoAparado(Animal, "id_animal")));
    ligarCalculados();
    FormatarTitulosGrade(DbgConsulta, QColor(128, 0, 0), Qt::white, 0);
}

void TPaginaAnimal::BtAnimalSigaClick(const QString& fantasiaCliente)
{
    if (Animal.active() && !Animal.isEmpty() && !idCliente_.isEmpty() &&
        MostrarMensagem(NomeUsuario + ", deseja criar vínculo entre o animal [" +
                            TextoAparado(Animal, "nome") + "] e o cliente [" + fantasiaCliente + "] ?",
                        "Responda-me", "?", {.cor = Amarelo}) == "SIM") {
        VincularAnimal(TextoAparado(Animal, "id_animal"), idCliente_);
        Animal.refresh();
        CarregarAnimais(idCliente_);
    }
    DbgAnimal->setFocus();
}

void TPaginaAnimal::NewExcluirClick()
{
    if (Animal.active() && !Animal.isEmpty() &&
        MostrarMensagem(NomeUsuario + ", deseja excluir o animal [" + TextoAparado(Animal, "nome") + "] ?",
                        "Responda-me", "?", {.cor = Amarelo}) == "SIM") {
        ExecutaSql("delete from petanimal where id_animal=" +
                   ColocarAspas(TextoAparado(Animal, "id_animal")));
        Animal.refresh();
        AnimalScroll();
    }
    DbgAnimal->setFocus();
}

void TPaginaAnimal::BtAnimalSaidaClick()
{
    PnVincular->hide();
    Animal.close();
    PetConsulta.close();
    if (GradeCliente)
        GradeCliente->setFocus();
}
