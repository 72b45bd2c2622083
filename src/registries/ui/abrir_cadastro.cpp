#include "registries/ui/abrir_cadastro.h"

#include "registries/ui/cadastro_cliente.h"
#include "registries/ui/professionals/tabela_dentista.h"
#include "registries/ui/suppliers/cadastro_fornecedor.h"

#include "core/db/query_routines.h"
#include "core/db/qv_db.h"
#include "core/services/funcao_indisponivel.h"
#include "core/services/janelas_registradas.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/text/conversoes.h"
#include "platform/sql/dataset.h"
#include "widgets/screen_helpers.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace {

struct Linha
{
    const char* nome;
    const char* editor; // empty: listed, opens nothing
    bool semEspera = false;
};

// The order matters: the list test searches the names joined in this order.
constexpr Linha Tabelas[] = {
    {"master", "TTabelasAdmin.EditarMaster"},
    {"descconvenio", "TTabelasAdmin.EditarDescConvenio"},
    {"vendedor", ""},
    {"tabocor", "TTabelasAdmin.EditarTabOcor"},
    {"formapag", "TTabelasAdmin.EditarFormaPag"},
    {"fornec", "TCadastroFornecedor.EditarFornecedor"},
    {"profissao", "TTabelasAdmin.EditarProfissao"},
    {"cliente", "TCadastroCliente.EditarCliente"},
    {"clipot", "TClientePotencial.EditarCliente"},
    {"funcao", "TTabelasAdmin.EditarFuncao", true},
    {"emailpergunta", "TTabelasAdmin.EditarEmailPergunta"},
    {"subgrupobens", "TTabelasAdmin.EditarSubGrupoBens"},
    {"grupobens", "TTabelasAdmin.EditarGrupoBens"},
    {"petespecie", "TTabelasAdmin.EditarPetEspecie"},
    {"natureza", "TTabelasAdmin.EditarNatureza"},
    {"dentista", "TTabelaDentista.EditarDentista"},
    {"ibptax", "TTabelasAdmin.EditarIbpTax"},
    {"pethabitacao", "TTabelasAdmin.EditarPetHabitacao"},
    {"modulos", "TTabelasAdmin.EditarModulosAerovo", true},
    {"petpelagem", "TTabelasAdmin.EditarPetPelagem"},
    {"petraca", "TTabelasAdmin.EditarPetRaca"},
    {"cidade", "TTabelasAdmin.EditarCidade"},
    {"pais", "TTabelasAdmin.EditarPais"},
    {"planosaude", "TTabelasAdmin.EditarDentalConvenio"},
    {"justipo", "TTabelasAdmin.EditarJusTipo"},
    {"jusstatus", "TTabelasAdmin.EditarJusStatus"},
    {"estado", "TTabelasAdmin.EditarEstado"},
    {"bairro", "TTabelasAdmin.EditarBairro"},
    {"cep", "TTabelasAdmin.EditarCep"},
    {"indicacao", "TTabelasAdmin.EditarIndica"},
    {"logradouro", "TTabelasAdmin.EditarLogradouro"},
    {"origemindicacao", "TTabelasAdmin.EditarCiente"},
    {"tiposer", "TTabelasAdmin.EditarTipoSer"},
    {"ipi", "TTabelasAdmin.EditarIpi"},
    {"destino", "TTabelasAdmin.EditarDestino"},
    {"vendedorgruposalario", "TTabelasAdmin.EditarVendedorGrupoSalario"},
    {"petvacina", "TTabelasAdmin.EditarPetVacina"},
    {"petexame", "TTabelasAdmin.EditarPetExame"},
    {"petsituacao", "TTabelasAdmin.EditarPetSituacao"},
    {"espdente", "TTabelasAdmin.EditarEspDente"},
    {"motivo", "TTabelasAdmin.EditarDentalMotivo"},
    {"atividad", "TTabelasAdmin.EditarAtividad"},
    {"civil", "TTabelasAdmin.EditarCivil"},
    {"tipocli", "TTabelasAdmin.EditarTipoCli"},
    {"naturezaoperacao", "TTabelasAdmin.EditarNatureza"},
    {"conta", "TTabelasAdmin.EditarConta", true},
    {"ccustos", "TTabelasAdmin.EditarCcustoS"},
    {"centroresultados", "TTabelasAdmin.EditarCcustoP"},
    {"tribpiscofins", "TTabelasAdmin.EditarTribPisCofins"},
    {"generoitem", "TTabelasAdmin.EditarGeneroItem"},
    {"pisservico", "TTabelasAdmin.EditarPisServico"},
    {"piscredito", "TTabelasAdmin.EditarPisCredito"},
    {"pisretencao", "TTabelasAdmin.EditarPisRetencao"},
    {"motivocancela", "TTabelasAdmin.EditarMotivoCancela"},
    {"estoquepreco", "TTabelasAdmin.EditarEstoquePreco"},
    {"extra1", "TTabelasAdmin.EditarExtra1"},
    {"extra2", "TTabelasAdmin.EditarExtra2"},
    {"extra3", "TTabelasAdmin.EditarExtra3"},
    {"grupo", "TTabelasAdmin.EditarGrupo"},
    {"treinamento", "TTabelasAdmin.EditarTreinamento"},
    {"subgrupo", "TTabelasAdmin.EditarSubGrupo"},
    {"tributo", "TTabelasAdmin.EditarTributo"},
    {"unidade", "TTabelasAdmin.EditarUnidade"},
    {"situacao", "TTabelasAdmin.EditarSituacao"},
    {"setor", "TTabelasAdmin.EditarSetor"},
    {"dsktelbstatus", "TTabelasAdmin.EditarDskTelbStatus"},
    {"departamento", "TTabelasAdmin.EditarDepartamento"},
    {"banco", "TTabelasAdmin.EditarBanco"},
    {"gradedesc1", "TTabelasAdmin.EditarGradeDesc1"},
    {"pisanp", "TTabelasAdmin.EditarPisAnp"},
    {"gradedesc2", "TTabelasAdmin.EditarGradeDesc2"},
    {"petlaboratorio", "TTabelasAdmin.EditarPetLaboratorio"},
    {"sindicatoorgao", "TTabelasAdmin.EditarSindicatoOrgao"},
    {"orgaoexpedidor", "TTabelasAdmin.EditarOrgaoExpedidor"},
    {"documentoidentificacao", "TTabelasAdmin.Editardocumento"},
    {"tabcest", "TTabelasAdmin.EditarTabCEST"},
    {"projetoetapascript", ""},
    {"projetotaborigem", "TTabelasAdmin.EditarProjetoTabOrigem"},
    {"sindicatotipocontribuicao", "TTabelasAdmin.EditarSindicatoTipoContribuicao"},
    {"projetotabtipo", "TTabelasAdmin.EditarProjetoTabTipo"},
    {"webhospedagem", "TTabelasAdmin.EditarWebHospedagem"},
    {"tiposoftware", "TTabelasAdmin.EditarTipoSoftware"},
    {"clinica", "TTabelasAdmin.EditarClinica"},
    {"tipooculos", "TTabelasAdmin.EditarTipoOculos"},
};

const QString& ListaTabelas()
{
    static const QString lista = TabelasComEditor().join(',');
    return lista;
}

const QStringList TiposSindicato = {"sindicatocomunicacao", "sindicatolicitacao", "sindicatoprocesso",
                                    "sindicatojuridico",    "sindicatodespesa",   "sindicatodocumento"};

void Indisponivel(const QString& editor)
{
    FuncaoIndisponivel(editor);
}

// A registry opened by its table name replaces the one of its kind already open (the prospect
// registry's own opener does the same): the new one is positioned on the key asked for, and two
// copies over the same rows never stand side by side. Closing is synchronous here, so no pause
// is needed before the new window is made.
template <typename Janela> void FecharAbertas()
{
    QList<QPointer<QWidget>> abertas;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && qobject_cast<Janela*>(w))
            abertas << w;
    for (const QPointer<QWidget>& w : abertas)
        if (w)
            w->close();
}

} // namespace

QStringList TabelasComEditor()
{
    QStringList nomes;
    for (const auto& l : Tabelas)
        nomes << l.nome;
    return nomes;
}

EditorTabela EditorDaTabela(const QString& tabelaDada)
{
    const QString tabela = tabelaDada.toLower();
    EditorTabela e;
    // A plain substring test: a fragment of a listed name passes it and then opens nothing.
    e.listada = !tabela.isEmpty() && ListaTabelas().contains(tabela);
    if (!e.listada)
        return e;
    for (const auto& l : Tabelas) {
        if (tabela == l.nome) {
            e.editor = l.editor;
            e.semEspera = l.semEspera;
        }
    }
    return e;
}

void AbrirCadastroTabela(const QString& tabela, const QString& modo, const QString& direito,
                         QWidget* controle, const QString& registro, const QString& sufixoTitulo)
{
    (void)modo;
    const EditorTabela e = EditorDaTabela(tabela);
    if (e.listada) {
        if (!direito.isEmpty() && !TemDireito(direito, false)) {
            MostrarMensagem(NomeUsuario + ", você não tem direito a ver essa " +
                                "tabela, fale com seu SUPERVISOR !!!",
                            "Atenção", "OK", {.cor = Vermelho, .foco = controle});
            return;
        }
        if (e.editor == "TCadastroCliente.EditarCliente") {
            FecharAbertas<TCadastroCliente>();
            AbrirCadastroCliente(registro, EmpresaUsuario, {}, {}, controle);
            CursorPadrao();
            return;
        }
        if (e.editor == "TCadastroFornecedor.EditarFornecedor") {
            FecharAbertas<TCadastroFornecedor>();
            AbrirCadastroFornecedor(EmpresaUsuario, registro, nullptr, "M");
            CursorPadrao();
            return;
        }
        if (e.editor == "TTabelaDentista.EditarDentista") {
            // One schedule window: an open one is brought up as it stands, never a second copy
            // over the same rows.
            for (QWidget* j : QApplication::topLevelWidgets())
                if (auto* aberta = qobject_cast<TTabelaDentista*>(j); aberta && aberta->isVisible()) {
                    aberta->setWindowState(aberta->windowState() & ~Qt::WindowMinimized);
                    aberta->raise();
                    aberta->activateWindow();
                    aberta->setFocus();
                    CursorPadrao();
                    return;
                }
            (new TTabelaDentista)->EditarDentista();
            CursorPadrao();
            return;
        }
        // An editor that registered a keyed opener (the prospect registry does) gets the record
        // key; the lookup-table screen's editors open modal by their registered name, and an
        // editor this installation does not have yet shows the notice naming it.
        PedidoDocumento pedido;
        pedido.registro = registro;
        // Only the IBPT table's editor takes the caption suffix ("Tabela Ibptax " and it).
        if (e.editor == "TTabelasAdmin.EditarIbpTax")
            pedido.sufixoTitulo = sufixoTitulo;
        if (!e.editor.isEmpty() && AbrirDocumentoRegistrado(e.editor, pedido)) {
            CursorPadrao();
            return;
        }
        if (!e.editor.isEmpty())
            AbrirJanela(e.editor, e.editor);
    }
    FocarControle(controle, {});
    CursorPadrao();
}

namespace {

AbridorMovimento& AbridorMovimentoInstalado()
{
    static AbridorMovimento abridor;
    return abridor;
}

} // namespace

void InstalarAbridorMovimento(AbridorMovimento abridor)
{
    AbridorMovimentoInstalado() = std::move(abridor);
}

void AbrirDocumento(const QString& tipo, const QString& registro, QWidget* formulario, const QString& periodo,
                    const QString& dataInicial, const QString& dataFinal)
{
    const PedidoDocumento pedido{registro, formulario, periodo, dataInicial, dataFinal};
    // The payables and receivables screen belongs to the finance area, which registers its opener.
    const auto abrirFinanceiro = [&] {
        if (!AbrirDocumentoRegistrado("Financeiro", pedido))
            Indisponivel("TCprContas");
    };
    if (tipo == "Produção") {
        // The production screen registers its opener: an order's record number, or none for the list.
        if (!AbrirDocumentoRegistrado(tipo, pedido))
            Indisponivel("TMovimentoProducao");
    } else if (TiposSindicato.contains(tipo)) {
        // The lookup-table screen registers the union records: each alone, modal (the
        // communication's window does not wait); each window reads its own rows, so the next one
        // shows the whole table again.
        if (!AbrirDocumentoRegistrado(tipo, pedido))
            Indisponivel("TTabelasAdmin.Editar" + tipo);
    } else if (tipo == "Financeiro") {
        if (TextoParaInteiro(registro) != 0) {
            Dataset achado;
            if (LocalizarRegistro(achado, &QvDbGlobal().Rede, "recpag", "recno", registro, "tipo")) {
                abrirFinanceiro();
            } else {
                Dataset historico;
                const bool noHistorico =
                    LocalizarRegistro(historico, &QvDbGlobal().Rede, "hstconta", "recno", registro, "tipo");
                MostrarMensagem(NomeUsuario + (noHistorico
                                                   ? ", este registro está no Arquivo de Histórico e não "
                                                     "pode ser Alterado !!!"
                                                   : ", Registro não encontrado !!!"),
                                "Atenção  !!!", "OK", {.cor = Vermelho});
            }
        } else {
            abrirFinanceiro();
        }
    } else if (tipo == "Movimento" || tipo == "Orçamento" || tipo == "Ordem de Serviço") {
        const QString tabela = tipo == "Movimento" ? "venda" : "os";
        Dataset achado;
        if (LocalizarRegistro(achado, &QvDbGlobal().Rede, tabela, "recno", registro, "tipo,numero")) {
            if (AbridorMovimentoInstalado()) {
                // A documents screen already open goes first: it may hold another document.
                FecharJanelasVisiveis(QStringLiteral("TEstoqueSaida"));
                // The form that asked steps aside while the document is shown, modal, and comes
                // back when it is closed.
                QPointer<QWidget> chamador = formulario;
                if (chamador)
                    chamador->hide();
                AbridorMovimentoInstalado()(achado.fieldByName("numero").asString(), registro);
                EsperarJanelasModais(QStringLiteral("TEstoqueSaida"));
                if (chamador)
                    chamador->show();
            } else
                Indisponivel("TEstoqueSaida");
        } else
            MostrarMensagem(NomeUsuario + ", Registro não encontrado !!!", "Atenção  !!!", "OK",
                            {.cor = Vermelho});
    }
    if (formulario)
        formulario->setWindowState(Qt::WindowMaximized);
    CursorPadrao();
}
