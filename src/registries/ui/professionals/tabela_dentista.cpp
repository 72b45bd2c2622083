#include "registries/ui/professionals/tabela_dentista.h"

#include "registries/professionals/agenda_montagem.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/files/ajuda.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset_model.h"
#include "platform/sql/sql_error.h"
#include "platform/ui/silent_abort.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "widgets/dialogs/f3_ajuda_sql.h"
#include "widgets/form_routines.h"
#include "widgets/screen_helpers.h"
#include "widgets/window_helpers.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

OpcoesCadastro OpcoesDentista(const EdicaoProfissional& e)
{
    OpcoesCadastro o;
    o.tabela = "dentista";
    o.campoNome = "nome";
    o.campoCodigo = "id_dentista";
    o.titulo = e.plural;
    o.direitoIncluir = e.direitoIncluir;
    o.direitoAlterar = e.direitoAlterar;
    o.direitoExcluir = e.direitoExcluir;
    o.perguntaEditar = OpcoesCadastro::PerguntaEditar::Nunca;
    o.mensagemSemDireitoAlterar = " Você não tem Direito a Alterar este arquivo, operação Abortada !!!";
    o.perguntaExclusao = ", Deseja Excluir este Registro ?";
    o.sempreConfirmarExclusao = true;
    o.codigoExclusao = 142;
    o.mensagemExcluirVazio = ", Impossível Excluir, Arquivo Vazio !!!";
    o.ordemPorTitulo = false;
    // The search names what it looks in and, finding nothing, leaves the current record as it is.
    o.rotuloBusca = "Nome";
    o.avisarBuscaVazia = false;
    o.dataVazia = TesteDataVazia::PrimeiroBranco;
    o.camposDecimais = {"comissao"};
    o.teclasAlt = "";
    // The print panel offers its two kinds but prints no listing.
    o.tituloImprimir = " Tipo da Impressão ";
    o.listagens = {"Listagem Analítica de Pacientes", "Listagem Sintética de Pacientes"};
    return o;
}

QDate LerDataAgenda(const QString& texto)
{
    QDate d = QDate::fromString(texto.trimmed(), "dd/MM/yyyy");
    if (!d.isValid()) {
        d = QDate::fromString(texto.trimmed(), "dd/MM/yy");
        if (d.isValid() && d.year() < 2000)
            d = d.addYears(100);
    }
    return d;
}

} // namespace

TTabelaDentista::TTabelaDentista(QWidget* parent)
    : TCadastroBase(
          OpcoesDentista(EdicaoDoModulo(EstadoVariaveis().NomeModulo, EstadoVariaveis().SistemaAtivo)),
          parent),
      edicao_(EdicaoDoModulo(EstadoVariaveis().NomeModulo, EstadoVariaveis().SistemaAtivo)),
      agenda_(std::make_unique<Dataset>(&QvDbGlobal().Rede, "segunda"))
{
    setObjectName("TabelaDentista");
    BtFiltro->hide();
    BtMalaDireta->hide();
    ListaEmail->hide();
    auto* montar = new QPushButton("Montar Agenda", PnIconis);
    montar->setObjectName("ImMontarAgenda");
    montar->setToolTip("Montar Agenda");
    montar->setFocusPolicy(Qt::NoFocus);
    PnIconis->layout()->addWidget(montar);
    connect(montar, &QPushButton::clicked, this, [this] { MontarClick(); });
    abrir();
    if (auto* siga = PnImprimir->findChild<QPushButton*>("SigaImprimir")) {
        siga->disconnect();
        connect(siga, &QPushButton::clicked, this, [this] {
            PnImprimir->hide();
            DbgPrincipal->setFocus();
        });
    }
    montarPaginas();
    montarPainel();
    // Any box of the record: the right button opens the module's help, not the box's own menu.
    for (QWidget* caixa : Pagina->findChildren<QWidget*>()) {
        if (!qobject_cast<QLineEdit*>(caixa) && !qobject_cast<QComboBox*>(caixa))
            continue;
        caixa->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(caixa, &QWidget::customContextMenuRequested, this, [] { AbrirAjuda({}, {}); });
    }
}

void TTabelaDentista::HelpVisual(QWidget* controle, Qt::MouseButton botao)
{
    (void)controle;
    if (botao == Qt::RightButton)
        AbrirAjuda({}, {});
}

void TTabelaDentista::montarPaginas()
{
    adicionarPagina("Dados Complementares",
                    {{"nome", "Nome", Rotina::Maiusculas},
                     {"cro", edicao_.conselho.toUtf8().constData()},
                     {"especialidade", "Especialidade [F3]"},
                     {"residencialtelefone", "Fone Resid / Celular"},
                     {"comercialtelefone", "Telefone Comercial"},
                     {"comercialfax", "Fax"},
                     {"nascimento", "Nascimento", Rotina::DataNula},
                     {"cpf", "C.P.F."},
                     {"identidade", "Identidade"},
                     {"residencialendereco", "Endereço Residêncial"},
                     {"residencialbairro", "Bairro Residêncial"},
                     {"residencialcidade", "Cidade Residêncial"},
                     {"residencialuf", "UF Resid."},
                     {"residencialcep", "Cep Resid."},
                     {"comercialendereco", "Endereço de Cobrança"},
                     {"comercialbairro", "Bairro Cobrança"},
                     {"comercialcidade", "Cidade Cobrança"},
                     {"comercialuf", "UF Cob"},
                     {"comercialcep", "Cep Cobrança"},
                     {"comissao", "% Comissão"},
                     {"demissao", "Demissão", Rotina::DataNula},
                     {"email", "E-Mail"}},
                    principal());
    // A text box takes no more than its column holds.
    for (QLineEdit* caixa : Pagina->widget(0)->findChildren<QLineEdit*>()) {
        const QString coluna = caixa->objectName().mid(2);
        if (Field* f = principal().findField(coluna); f && f->size() > 0 && caixa->inputMask().isEmpty())
            caixa->setMaxLength(f->size());
    }
    // The commission reads as an amount with two decimals; the states are the codes of `estado`.
    principal().fieldByName("comissao").onGetText = [](Field& f, QString& texto, bool) {
        if (!f.isNull())
            texto = TextoFixoDecimal(f.asFloat(), 2, 15);
    };
    adicionarSuspensa(campoPagina("residencialuf"),
                      {"estado", "codigo", {}, 5, campoPagina("residencialcep")});
    adicionarSuspensa(campoPagina("comercialuf"), {"estado", "codigo", {}, 5, campoPagina("comercialcep")});
    montarHorario();
    montarAgenda();
    Pagina->setCurrentIndex(0);
    // Enter in the e-mail saves the record (TeclaCadastro) before it moves on.
    if (QLineEdit* email = campoPagina("email"))
        email->setProperty("enterProprio", true);
    colunasGrade({"id_dentista", "nome", "cro", "especialidade"},
                 {"Registro", "Nome", edicao_.conselho, "Especialidade [F3]"});
    // The pages' captions take the edition's solid colours.
    const QColor fundo = EstadoVariaveis().CorSolida;
    const QColor fonte = EstadoVariaveis().CorSolidaFonte;
    for (QLabel* rotulo : Pagina->findChildren<QLabel*>()) {
        QPalette p = rotulo->palette();
        p.setColor(QPalette::Window, fundo);
        p.setColor(QPalette::WindowText, fonte);
        rotulo->setPalette(p);
        rotulo->setAutoFillBackground(true);
    }
}

void TTabelaDentista::montarHorario()
{
    auto* pagina = new QWidget(Pagina);
    auto* grade = new QGridLayout(pagina);
    const char* const dias[] = {" Segunda", " Terça", " Quarta", " Quinta", " Sexta", " Sabado", " Domingo"};
    const char* const periodos[] = {"Manhã", "Tarde", "Noite"};
    const bool cadeiras = EstadoVariaveis().NomeModulo == "VADOREVIVAVU";
    // Each period takes five cells: start, "às", end, interval and chairs.
    for (int p = 0; p < 3; ++p) {
        grade->addWidget(new QLabel(periodos[p], pagina), 0, 1 + p * 5);
        grade->addWidget(new QLabel("Interv.", pagina), 0, 4 + p * 5);
        auto* cad = new QLabel("Cad.", pagina);
        cad->setObjectName(QString("LbCad%1").arg(p));
        cad->setVisible(cadeiras);
        grade->addWidget(cad, 0, 5 + p * 5);
    }
    // The usual intervals; any other number of minutes may be typed.
    const QStringList intervalos = {"15",  "30",  "45",  "60",  "75",  "90",
                                    "105", "130", "145", "160", "175", "190"};
    for (int dia = 0; dia < 7; ++dia) {
        grade->addWidget(new QLabel(QString::fromUtf8(dias[dia]), pagina), dia + 1, 0);
        for (int p = 0; p < 3; ++p) {
            const char* const tipos[] = {"Ini", "Fim", "Int", "Cad"};
            const int celulas[] = {1, 3, 4, 5};
            grade->addWidget(new QLabel("às", pagina), dia + 1, 2 + p * 5);
            for (int k = 0; k < 4; ++k) {
                const QString coluna = ColunaHorario(dia, p, tipos[k]);
                QWidget* caixa = nullptr;
                QLineEdit* e = nullptr;
                if (k == 2) {
                    auto* lista = new QComboBox(pagina);
                    lista->setObjectName("Cb" + coluna);
                    lista->setEditable(true);
                    lista->setInsertPolicy(QComboBox::NoInsert);
                    lista->addItems(intervalos);
                    lista->setCurrentIndex(-1);
                    e = lista->lineEdit();
                    // A chosen interval reaches the record as a typed one does, through its edit.
                    connect(lista, &QComboBox::activated, this, [this, lista, coluna](int indice) {
                        if (principal().isEmpty() || !PedirEdicao())
                            return;
                        principal().fieldByName(coluna).setAsString(lista->itemText(indice));
                    });
                    caixa = lista;
                } else {
                    e = new QLineEdit(pagina);
                    caixa = e;
                }
                e->setObjectName("Db" + coluna);
                if (k < 2)
                    e->setInputMask("99:99");
                if (k == 3)
                    e->setToolTip("Cadeiras");
                grade->addWidget(caixa, dia + 1, celulas[k] + p * 5);
                ligarCampo(e, principal(), coluna);
                if (k == 3 && !cadeiras)
                    e->hide();
            }
            // The start and end times keep the period consistent as they are typed.
            const QString ini = ColunaHorario(dia, p, "Ini"), fim = ColunaHorario(dia, p, "Fim");
            principal().fieldByName(ini).onSetText = [this, fim](Field& f, const QString& t) {
                const auto valor = HoraDoHorario(t, {}, false);
                f.setAsString(valor ? *valor : QString());
                if (f.asString().isEmpty())
                    principal().fieldByName(fim).clear();
            };
            principal().fieldByName(fim).onSetText = [this, ini, fim](Field& f, const QString& t) {
                QString recusa;
                const auto valor = HoraDoHorario(t, principal().fieldByName(ini).asString(), true, &recusa);
                if (!valor) {
                    MostrarMensagem(NomeUsuario + recusa, "Erro", "OK", {.cor = Vermelho});
                    Abort();
                }
                f.setAsString(*valor);
            };
        }
    }
    Pagina->addTab(pagina, "Hórario de Atendimento");
}

void TTabelaDentista::montarAgenda()
{
    auto* pagina = new QWidget(Pagina);
    auto* l = new QVBoxLayout(pagina);
    Semana = new QTabWidget(pagina);
    Semana->setObjectName("Semana");
    auto* grade = new ctrlTDBGrid(pagina);
    grade->setObjectName("DbgAgenda");
    auto* modelo = new DatasetModel(*agenda_, grade);
    modelo->setColumns({"DATA", "paciente", "quemgerou", "datahoragerou"},
                       {"Data e Hora da Consulta", "Paciente Marcado", "Quem Gerou", "Data Hora Gerou"});
    grade->setModel(modelo);
    modelo->followSelection(grade->selectionModel());
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (const char* dia : {"Segunda", "Terca", "Quarta", "Quinta", "Sexta", "Sabado", "Domingo"})
        Semana->addTab(new QWidget(Semana), dia);
    auto* excluir = new QPushButton("Excluir", pagina);
    excluir->setToolTip("Excluir Registro");
    connect(excluir, &QPushButton::clicked, this, [this] { ExcluirAgenda(); });
    l->addWidget(Semana);
    l->addWidget(grade);
    l->addWidget(excluir);
    Pagina->addTab(pagina, "Agenda Total");
    connect(Semana, &QTabWidget::currentChanged, this, [this] { SemanaChange(); });
    connect(Pagina, &QTabWidget::currentChanged, this, [this] { SemanaChange(); });
}

void TTabelaDentista::montarPainel()
{
    PnMontagem = new QFrame(this);
    PnMontagem->setObjectName("PnMontagem");
    PnMontagem->setFrameShape(QFrame::Panel);
    PnMontagem->setAutoFillBackground(true);
    auto* l = new QVBoxLayout(PnMontagem);
    l->addWidget(new QLabel("Montar Agenda", PnMontagem));
    l->addWidget(new QLabel(" Período do Vencimento ", PnMontagem));
    DataInicio = new QLineEdit(PnMontagem);
    DataInicio->setObjectName("DataInicio");
    DataInicio->setInputMask("99/99/9999");
    DataFim = new QLineEdit(PnMontagem);
    DataFim->setObjectName("DataFim");
    DataFim->setInputMask("99/99/9999");
    LbAtual = new QLabel(PnMontagem);
    auto* siga = new QPushButton("Enter", PnMontagem);
    siga->setToolTip("Executar");
    auto* saida = new QPushButton("Esc", PnMontagem);
    saida->setObjectName("SaidaMontagem");
    saida->setToolTip("Saída");
    for (QWidget* w :
         {static_cast<QWidget*>(new QLabel("Início", PnMontagem)), static_cast<QWidget*>(DataInicio),
          static_cast<QWidget*>(new QLabel("Fim", PnMontagem)), static_cast<QWidget*>(DataFim),
          static_cast<QWidget*>(LbAtual), static_cast<QWidget*>(siga), static_cast<QWidget*>(saida)})
        l->addWidget(w);
    connect(siga, &QPushButton::clicked, this, [this] { SigaMontagemClick(); });
    connect(saida, &QPushButton::clicked, this, [this] {
        PnMontagem->hide();
        PnPesquisar->hide();
        DbgPrincipal->setFocus();
    });
    PnMontagem->hide();
}

void TTabelaDentista::EditarDentista()
{
    if (!TemDireito(edicao_.direitoVer, false)) {
        MostrarMensagem(NomeUsuario + edicao_.recusa, "Atenção", "ERRO", {.cor = Vermelho});
        close();
        return;
    }
    abrir();
    CbTipoListagem->setCurrentIndex(1); // the synthetic kind comes chosen
    setWindowTitle(TituloProfissionais(edicao_, principal().recordCount()));
    show();
    DbgPrincipal->setFocus();
}

void TTabelaDentista::VerificarAntesGravar(Dataset& ds)
{
    if (const auto recusa = VerificarDentista(ds)) {
        if (recusa->mensagem.isEmpty()) {
            mostrarPagina("Dados Complementares");
            if (QLineEdit* e = campoPagina("email"))
                e->setFocus();
            Abort();
        }
        if (recusa->campo == "cpf") {
            MostrarMensagem(recusa->mensagem.trimmed(), "Atenção", "OK",
                            {.cor = Vermelho, .foco = campoPagina("cpf")});
            Abort();
        }
        recusar(recusa->mensagem.mid(2), nullptr, recusa->campo);
    }
    nomeNovo_ = ds.fieldByName("nome").asString();
}

void TTabelaDentista::CascataGravacao(const QString& recno, const QString& nomeAntigo)
{
    (void)recno;
    if (nomeAntigo.trimmed().isEmpty() || nomeNovo_ == nomeAntigo)
        return;
    renomearTudoOuNada("o nome", nomeAntigo, nomeNovo_, [&] { RenomearDentista(nomeAntigo, nomeNovo_); });
}

void TTabelaDentista::Scroll()
{
    mostrarStatus({});
}

void TTabelaDentista::VerificarExclusao()
{
    if (DentistaTemAgenda(principal().fieldByName("nome").asString())) {
        MostrarMensagem(
            NomeUsuario +
                ", Impossível Excluir, Pois existem dados em Marcação de Agenda, exclua primeiro estes "
                "depois volte e exclua !!!",
            "Atenção", "OK", {.cor = Vermelho, .foco = DbgPrincipal});
        Abort();
    }
}

bool TTabelaDentista::TeclaF3(const QString& coluna)
{
    if (coluna.compare("especialidade", Qt::CaseInsensitive) != 0)
        return false;
    if (!PedirEdicao())
        return true;
    AbrirAjudaF3("espdente", "rede", "Descricao", {}, {}, "Especialidades", 250, 0, 0, 300,
                 CampoAlvo{&principal(), "especialidade"}, "Descricao", {}, nullptr, {}, true, "espdente",
                 edicao_.direitoEspecialidade);
    DbgPrincipal->setFocus();
    return true;
}

bool TTabelaDentista::TeclaCadastro(QObject* objeto, QKeyEvent* tecla)
{
    if (tecla->key() == Qt::Key_F1 && tecla->modifiers() == Qt::NoModifier) {
        AbrirAjuda({}, {});
        return true;
    }
    if ((tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter) ||
        (tecla->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier)))
        return false;
    if (objeto == DbgPrincipal) {
        auto* m = DbgPrincipal->model();
        if (!m || m->rowCount() == 0 || DbgPrincipal->currentIndex().column() + 1 < m->columnCount())
            return false;
        mostrarPagina("Dados Complementares");
        if (QLineEdit* nascimento = campoPagina("nascimento"))
            nascimento->setFocus();
        return true;
    }
    if (objeto == campoPagina("email")) {
        lerCampos();
        const auto estado = principal().state();
        if (estado == Dataset::State::Edit || estado == Dataset::State::Insert)
            GravarClick();
        focusNextChild();
        return true;
    }
    return false;
}

void TTabelaDentista::MontarClick()
{
    const QDate hoje = DataServidor.isValid() ? DataServidor : QDate::currentDate();
    DataInicio->setText(hoje.toString("dd/MM/yyyy"));
    DataFim->setText(hoje.toString("dd/MM/yyyy"));
    LbAtual->setText(edicao_.rotuloAgenda + principal().fieldByName("nome").asString());
    PnMontagem->adjustSize();
    CentralizarPainel(PnMontagem, DataInicio, width(), height(), true, {});
}

void TTabelaDentista::SigaMontagemClick()
{
    const QDate inicio = LerDataAgenda(DataInicio->text());
    const QDate fim = LerDataAgenda(DataFim->text());
    for (const auto& [data, campo, nome] :
         {std::tuple{inicio, DataInicio, "a data Início"}, std::tuple{fim, DataFim, "a data Fim"}})
        if (!data.isValid()) {
            MostrarMensagem(NomeUsuario + " " + QString::fromUtf8(nome) +
                                " está Incorreta, por favor Verifique.",
                            "Atenção", "OK", {.cor = Vermelho, .foco = campo});
            Abort();
        }
    lerCampos();
    const HorarioSemana horario = LerHorario(principal());
    if (EstadoVariaveis().NomeModulo == "VADOREVIVAVU")
        if (const auto falha = VerificarHorarioOdontologico(horario)) {
            PnMontagem->hide();
            mostrarPagina("Hórario de Atendimento");
            MostrarMensagem(NomeUsuario + " " + falha->mensagem, "Atenção", "OK",
                            {.cor = Vermelho, .foco = findChild<QLineEdit*>("Db" + falha->coluna)});
            Abort();
        }
    if (inicio > fim) {
        MostrarMensagem(NomeUsuario + ", a data Início é posterior à data Fim, nenhuma agenda foi gerada !!!",
                        "Atenção", "OK", {.cor = Vermelho, .foco = DataInicio});
        Abort();
    }
    LbAtual->clear();
    DataHoraServidor(&QvDbGlobal().Rede);
    const QDateTime agora =
        DataHoraServidorValor.isValid() ? DataHoraServidorValor : QDateTime::currentDateTime();
    ResultadoAgenda resultado = ResultadoAgenda::Montada;
    try {
        resultado = MontarAgenda(principal().fieldByName("nome").asString(), inicio, fim, horario,
                                 NomeUsuario, agora, [this](const QDate& dia) {
                                     LbAtual->setText(dia.toString("dd/MM/yyyy"));
                                     LbAtual->repaint();
                                 });
    } catch (const SqlError& erro) {
        MostrarMensagem(NomeUsuario + ", a agenda não foi gerada, nada foi alterado [" + erro.message() +
                            "] !!!",
                        "Atenção", "ERRO", {.cor = Vermelho});
        Abort();
    }
    if (resultado == ResultadoAgenda::EmMontagem) {
        MostrarMensagem(NomeUsuario + ", outra estação está gerando a agenda deste profissional, "
                                      "aguarde e tente novamente !!!",
                        "Atenção", "OK", {.cor = Vermelho});
        Abort();
    }
    MostrarMensagem(NomeUsuario + ", Geração de Agenda realizada com Sucesso !!!", "Sucesso", "OK",
                    {.cor = Verde});
    DbgPrincipal->setFocus();
}

void TTabelaDentista::SemanaChange()
{
    if (!principal().active() || principal().isEmpty())
        return;
    const QString tabela = TabelasAgenda().at(std::max(0, Semana->currentIndex()));
    agenda_->close();
    AbrirSql(*agenda_, &QvDbGlobal().Rede,
             "select * from " + tabela + " where Dentista=" +
                 ColocarAspas(principal().fieldByName("nome").asString()) + " order by data");
    // The slot's moment as the clinic reads it: day, month, two-digit year, hour and minute.
    if (Field* data = agenda_->active() ? agenda_->findField("data") : nullptr)
        data->onGetText = [](Field& f, QString& texto, bool) {
            if (!f.isNull())
                texto = f.asDateTime().toString("dd/MM/yy hh:mm");
        };
    if (auto* grade = findChild<ctrlTDBGrid*>("DbgAgenda"))
        FormatarTitulosGrade(grade, EstadoVariaveis().CorSolida, EstadoVariaveis().CorSolidaFonte, -1);
}

void TTabelaDentista::ExcluirAgenda()
{
    if (!agenda_->active() || agenda_->isEmpty())
        return;
    if (MostrarMensagem(NomeUsuario + ", Deseja Excluir este Registro ?", "Responda-me", "?",
                        {.cor = Amarelo}) != "SIM")
        return;
    const QString tabela = TabelasAgenda().at(std::max(0, Semana->currentIndex()));
    ExecutaSql("delete from " + tabela +
                   " where recno=" + ColocarAspas(agenda_->fieldByName("recno").asString()),
               &QvDbGlobal().Rede);
    agenda_->refresh();
}
