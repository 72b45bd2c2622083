#include "registries/ui/cadastro_cliente.h"

#include "registries/cliente_regras.h"
#include "registries/pet_animal_regras.h"
#include "registries/ui/pagina_animal.h"

#include "core/config/config_flags.h"
#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "platform/ui/silent_abort.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "widgets/ao_entrar.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/dialogs/senha_liberacao.h"
#include "widgets/form_routines.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

void TCadastroCliente::montarPets()
{
    // The food-service page wins over the pet pages when a module name holds both words.
    if (!RegraEdicaoDoModulo(EstadoVariaveis().NomeModulo).paginas.contains("PgAnimal"))
        return;
    PgAnimal = new TPaginaAnimal(this);
    PgAnimal->GradeCliente = DbgPrincipal;
    Dataset& pet = PgAnimal->PetAnimal;
    // The fields are bound to an open query: an empty one until a customer's page is shown.
    PgAnimal->CarregarAnimais({});
    // The animal's photo and its buttons are the customer pictures' own (cadastro_cliente_fotos).
    PgAnimal->layout()->addWidget(painelFoto(PgAnimal, PgAnimal->ImAnimal, "ImAnimal", "Fotografia"));
    pet.addObserver(PgAnimal->ImAnimal, [this](const DatasetChange& m) {
        if (m.kind == DatasetChange::Kind::CurrentChanged || m.kind == DatasetChange::Kind::Reset ||
            m.kind == DatasetChange::Kind::RowChanged)
            mostrarFotoAnimal();
    });
    Pagina->addTab(PgAnimal, "Animal");
    registrarDetalhe(pet, PgAnimal->DbgPetAnimal, "petanimal", PgAnimal);
    PgAnimal->PintarGrade();
    ligarCampo(PgAnimal->DbChip, pet, "chip");
    ligarCampo(PgAnimal->DbPedigree, pet, "pedigree");
    ligarCampo(PgAnimal->DbPetCodigo, pet, "codigo");
    ligarCampo(PgAnimal->DbFaleceu, pet, "falecimento", Rotina::DataNula);
    ligarCampo(PgAnimal->DbIdade, pet, "idade");
    ligarCampo(PgAnimal->DbAtualizado, pet, "atualizado");

    pet.onNewRecord = [this](Dataset& ds) {
        PadroesAnimal p;
        p.idCliente = principal().active() && !principal().isEmpty()
                          ? principal().fieldByName("id_cliente").asString()
                          : QString();
        // The logged-in veterinarian, when the user is one of the professionals.
        p.idVeterinario = BuscarCampo("dentista", nullptr, "nome", NomeUsuario, "recno");
        DataHoraServidor(&QvDbGlobal().Rede);
        p.agora = DataHoraServidorValor;
        PreencherPadroesAnimal(ds, p);
    };
    pet.beforePost = [this](Dataset& ds) { GravarAnimalClick(ds); };
    pet.beforeDelete = [this](Dataset& ds) {
        const QString detalhe = "Animal excluído:" + ds.fieldByName("nome").asString() +
                                "\ncódigo:" + ds.fieldByName("codigo").asString() +
                                "\nchip:" + ds.fieldByName("chip").asString() + "\nProprietário: Id [" +
                                principal().fieldByName("id_cliente").asString() + "] " +
                                principal().fieldByName("fantasia").asString();
        if (!PedirLiberacao("Exclusão de Animal", "petanimalexcluir", detalhe, false, Qt::black, 0, {}))
            Abort();
        ExcluirAnimal(ds.fieldByName("recno").asString());
    };
    // Entering the pet grid or one of its boxes first saves a pending change of the customer.
    new AoEntrar(
        PgAnimal,
        [this] {
            const Dataset::State s = principal().state();
            if (s != Dataset::State::Edit && s != Dataset::State::Insert)
                return;
            // The customer's save ends the entering, as it ends any handler.
            DbgEnter(DbgPrincipal);
            GravarClick();
        },
        {PgAnimal->DbgPetAnimal, PgAnimal->DbChip, PgAnimal->DbPedigree, PgAnimal->DbPetCodigo,
         PgAnimal->DbFaleceu});
    // The animals follow the current customer while their page shows.
    observarPrincipal(PgAnimal, [this](const DatasetChange& m) {
        if (m.kind == DatasetChange::Kind::CurrentChanged && Pagina->currentWidget() == PgAnimal)
            carregarPets();
    });
    connect(Pagina, &QTabWidget::currentChanged, PgAnimal, [this] {
        if (Pagina->currentWidget() == PgAnimal)
            carregarPets();
    });
    connect(PgAnimal->BtAnimalSiga, &QPushButton::clicked, PgAnimal,
            [this] { PgAnimal->BtAnimalSigaClick(principal().fieldByName("fantasia").asString()); });
}

bool TCadastroCliente::TeclaPet(QKeyEvent* tecla)
{
    ctrlTDBGrid* grade = PgAnimal->DbgPetAnimal;
    Dataset& pet = PgAnimal->PetAnimal;
    auto* m = grade->model();
    if (tecla->key() == Qt::Key_F3 && tecla->modifiers() == Qt::NoModifier) {
        struct Busca
        {
            const char* coluna;
            const char* tabela;
            const char* mostrada;
            const char* direito;
            const char* titulo;
            const char* destino;
            const char* retorno;
        };
        static const Busca buscas[] = {
            {"habitacao", "pethabitacao", "descricao", "pethabitacaover", "Tabela de Tipos de habitação",
             "id_habitacao", "id_habitacao"},
            {"veterinario", "dentista", "nome", "petveterinariover", "Tabela de Veterinário",
             "id_veterinario", "recno"},
            {"especie", "petespecie", "Descricao", "petespeciever", "Espécie", "especie", "Descricao"},
            {"raca", "petraca", "Descricao", "petracaver", "Raça", "raca", "Descricao"},
            {"pelagem", "petpelagem", "Descricao", "petpelagemver", "Pelagem", "pelagem", "Descricao"},
        };
        const QString coluna = grade->nomeCampo(grade->currentIndex().column()).toLower();
        for (const Busca& b : buscas) {
            if (coluna != b.coluna)
                continue;
            if (pet.active() && !pet.isEmpty())
                pet.edit();
            // The chosen row goes into the animal's field; a control given to the lookup would
            // take the text in its place, and a grid has none to take.
            AbrirAjudaF3(b.tabela, "rede", b.mostrada, {}, {}, b.titulo, 250, 0, 0, 300,
                         CampoAlvo{&pet, b.destino}, b.retorno, {}, nullptr, {}, true, b.tabela, b.direito);
            grade->setFocus();
            return true;
        }
        return false;
    }
    if ((tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter) || !m || m->rowCount() == 0)
        return false;
    const QModelIndex i = grade->currentIndex();
    if (i.isValid() && i.column() + 1 < m->columnCount())
        return false;
    // At the last column a new animal goes on to its chip; an existing one is saved.
    if (pet.state() == Dataset::State::Insert) {
        PgAnimal->DbChip->setFocus();
        return true;
    }
    if (i.isValid())
        grade->setCurrentIndex(m->index(i.row(), 0));
    if (pet.state() == Dataset::State::Edit)
        GravarClick();
    return true;
}

void TCadastroCliente::carregarPets()
{
    const Dataset::State s = PgAnimal->PetAnimal.state();
    if (s == Dataset::State::Edit || s == Dataset::State::Insert)
        return;
    const QString id = principal().active() && !principal().isEmpty()
                           ? principal().fieldByName("id_cliente").asString()
                           : QString();
    PgAnimal->CarregarAnimais(id);
}

void TCadastroCliente::GravarAnimalClick(Dataset& pet)
{
    DataHoraServidor(&QvDbGlobal().Rede);
    const auto recusa = VerificarAnimal(
        pet, [](const QString& chave) { return ConfigAtiva(chave); }, DataHoraServidorValor);
    if (recusa) {
        QWidget* foco = recusa->campo == "chip"       ? static_cast<QWidget*>(PgAnimal->DbChip)
                        : recusa->campo == "pedigree" ? static_cast<QWidget*>(PgAnimal->DbPedigree)
                        : recusa->campo == "codigo"   ? static_cast<QWidget*>(PgAnimal->DbPetCodigo)
                                                      : static_cast<QWidget*>(PgAnimal->DbgPetAnimal);
        if (foco == PgAnimal->DbgPetAnimal) {
            const int coluna = IndiceColuna(PgAnimal->DbgPetAnimal, recusa->campo);
            const QModelIndex atual = PgAnimal->DbgPetAnimal->currentIndex();
            if (coluna >= 0 && atual.isValid())
                PgAnimal->DbgPetAnimal->setCurrentIndex(atual.siblingAtColumn(coluna));
        }
        MostrarMensagem(NomeUsuario + ", " + recusa->mensagem, "Atenção", recusa->tipo,
                        {.cor = Vermelho, .foco = foco});
        Abort();
    }
    const bool inclusao = pet.state() == Dataset::State::Insert;
    GravarAnimal(pet, inclusao, principal().fieldByName("id_cliente").asString());
    // The dataset never writes by itself: what the user sees is the row read back.
    pet.cancel();
    PgAnimal->CarregarAnimais(PgAnimal->idCliente());
    mostrarStatus("Gravado");
    if (Pagina->currentWidget() == PgAnimal)
        PgAnimal->DbgPetAnimal->setFocus();
    else
        DbgPrincipal->setFocus();
    Abort();
}
