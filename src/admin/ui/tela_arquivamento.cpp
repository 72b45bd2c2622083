/*
 * Offers the kinds of records to move into or out of the history and hands the request to
 * ExecutarArquivamento. The window caption carries the direction: MostraArquivarAtivar checks the
 * right that belongs to it, Preparar sets it, and Pedido reads it back, so Preparar has to run
 * before the screen is used. The tabs come from one table, whose `pagina` is both the page's
 * object name and its key in Listas. SigaHistoricoClick takes the request, asks for confirmation,
 * runs it and reports refusal, successes and error in that order.
 */
#include "admin/ui/tela_arquivamento.h"

#include "admin/ui/ajuda_controles.h"

#include "core/db/machine_tables.h"
#include "core/db/qv_db.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/rights_checks.h"
#include "core/text/date_texts.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/wait_cursor.h"
#include "widgets/dialogs/calendario.h"
#include "widgets/screen_helpers.h"
#include "widgets/screen_lists.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// clang-format off
const struct
{
    // An unaccented key ("Producao") kept apart from the caption the user sees ("Produção").
    // Pedido sends this key, and the code compares it by value, so a change of caption belongs in
    // `legenda` alone.
    const char* pagina;
    const char* legenda;
    // These texts are shown and are also sent as they stand in `marcados`, so rewording one
    // changes the request and not just the screen.
    QStringList itens;
} PaginasArquivo[] = {
    {"Financeiro", "Financeiro", {"Contas Pagas", "Contas Recebidas", "Comissões Pagas", "Apenas Conciliado"}},
    {"Estoque", "Estoque", {"Compra", "Devolução do Cliente", "Devolução pro Fornecedor", "Entrada Interna", "Expedição", "Frete", "Nota Cancelada", "Ordem de Serviço", "Pedido de Cliente", "Pedido pro Fornecedor", "Saída Interna", "Transportes", "Venda"}},
    {"Caixa", "Caixa", {"Movimento de Caixa"}},
    {"Producao", "Produção", {"Ordem de Produção"}},
    {"Dental", "Dental", {"Agenda Concluída", "Tratamentos", "Odontograma", "Laudo"}},
    {"PgDanfe", "Danfe", {"Danfe NFce + Danfe NFe"}},
};
// clang-format on

} // namespace

TArquivamento::TArquivamento(QWidget* parent) : QDialog(parent)
{
    setObjectName("Arquivamento");
    auto* raiz = new QVBoxLayout(this);
    PageArquivar = new QTabWidget(this);
    PageArquivar->setObjectName("PageArquivar");
    for (const auto& p : PaginasArquivo) {
        auto* pagina = new QWidget(PageArquivar);
        pagina->setObjectName(p.pagina);
        auto* l = new QVBoxLayout(pagina);
        auto* lista = new QListWidget(pagina);
        for (const QString& item : p.itens) {
            auto* i = new QListWidgetItem(item, lista);
            i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
            i->setCheckState(Qt::Unchecked);
        }
        l->addWidget(lista);
        // Pedido finds the list of the current tab through this entry; the key must equal the
        // page's object name set above.
        Listas.insert(p.pagina, lista);
        if (QString(p.pagina) == "Financeiro" || QString(p.pagina) == "Estoque") {
            auto* todos = new QCheckBox("Todos os tipos", pagina);
            l->addWidget(todos);
            (QString(p.pagina) == "Financeiro" ? CkFinanceiroTodos : CkEstoqueTodos) = todos;
            // Works in both directions: clearing the box also unchecks items that were marked by
            // hand.
            connect(todos, &QCheckBox::toggled, this, [lista](bool marcado) {
                for (int i = 0; i < lista->count(); ++i)
                    lista->item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
            });
        }
        PageArquivar->addTab(pagina, QString::fromUtf8(p.legenda));
    }
    raiz->addWidget(PageArquivar);
    auto* escolhas = new QGridLayout;
    escolhas->addWidget(new QLabel("Empresa", this), 0, 0);
    CbEmpresaHst = new QComboBox(this);
    CbEmpresaHst->setObjectName("CbEmpresaHst");
    escolhas->addWidget(CbEmpresaHst, 0, 1, 1, 3);
    escolhas->addWidget(new QLabel(" Período Conclusão ", this), 1, 0);
    HistoricoInicio = new QLineEdit(this);
    HistoricoInicio->setObjectName("HistoricoInicio");
    // No period is proposed: both boxes start blank and are filled by typing or from the calendar.
    HistoricoInicio->setInputMask("99/99/9999");
    HistoricoFim = new QLineEdit(this);
    HistoricoFim->setObjectName("HistoricoFim");
    HistoricoFim->setInputMask("99/99/9999");
    // Each caption over a date pops the calendar up for its box.
    escolhas->addWidget(RotuloCalendario(this, "LbInicio", "Início", HistoricoInicio), 1, 1);
    escolhas->addWidget(HistoricoInicio, 1, 2);
    escolhas->addWidget(RotuloCalendario(this, "LbFim", "Fim", HistoricoFim), 2, 1);
    escolhas->addWidget(HistoricoFim, 2, 2);
    raiz->addLayout(escolhas);
    auto* botoes = new QHBoxLayout;
    BtSiga = new QPushButton("&Siga", this);
    BtSiga->setObjectName("BtSiga");
    BtSiga->setToolTip("Executar ( Alt + S )");
    BtSaida = new QPushButton("Esc", this);
    BtSaida->setObjectName("BtSaida");
    BtSaida->setToolTip("Saída");
    botoes->addStretch();
    botoes->addWidget(BtSiga);
    botoes->addWidget(BtSaida);
    raiz->addLayout(botoes);
    connect(BtSiga, &QPushButton::clicked, this, &TArquivamento::SigaHistoricoClick);
    connect(BtSaida, &QPushButton::clicked, this, &QDialog::reject);
    AjustarTela(this);
    InstalarAjudaControles(this);
}

// Entry point of the screen. Without the right it returns before anything is built. Any caption
// other than exactly "Trazer do Histórico" counts as archiving, here and in Pedido, so the two
// comparisons have to stay alike or the right asked would not match the move made.
void TArquivamento::MostraArquivarAtivar(const QString& titulo)
{
    // Each direction moves whole periods of the shop's records: its right is asked however the
    // screen is reached.
    if (!TemDireito(titulo == "Trazer do Histórico" ? "utilitarioativar" : "utilitarioarquivar", true))
        return;
    TArquivamento tela;
    tela.Preparar(titulo);
    ExecModal(tela);
}

void TArquivamento::Preparar(const QString& titulo)
{
    setWindowTitle(titulo);
    // Cleared first so that preparing the same screen twice does not double the companies. The
    // blank entry added next is what Pedido turns into an empty `empresa`, meaning all of them.
    CbEmpresaHst->clear();
    CbEmpresaHst->addItem({});
    // The list comes from the work table of this machine, whose name ends in CodigoMaquina.
    CarregarCombo(CbEmpresaHst, &QvDbGlobal().Tmp, "tempempresav" + CodigoMaquina, "Descricao", {},
                  "Descricao", false, false);
}

// Gathers the request from the visible tab only: marks left on other tabs are not part of it. With
// "Venda" checked under "Estoque" and the "Caixa" tab in front, the request holds the "Caixa" page
// and its own marks.
PedidoArquivamento TArquivamento::Pedido() const
{
    PedidoArquivamento p;
    p.sentido = windowTitle() == "Trazer do Histórico" ? SentidoArquivo::Ativar : SentidoArquivo::Arquivar;
    p.pagina = PageArquivar->currentWidget()->objectName();
    // A page name without an entry gives a null list; the loop condition tests for it, and
    // `marcados` then stays empty.
    const QListWidget* lista = Listas.value(p.pagina);
    for (int i = 0; lista && i < lista->count(); ++i)
        if (lista->item(i)->checkState() == Qt::Checked)
            p.marcados << lista->item(i)->text();
    p.todos = p.pagina == "Estoque" && CkEstoqueTodos->isChecked();
    p.empresa = CbEmpresaHst->currentText().trimmed();
    // Read as the check before the run reads them: a year of two digits is 20yy there, and a
    // date the check let through must bound the run, not leave it without a period.
    p.inicio = LerDataEdit(HistoricoInicio->text());
    p.fim = LerDataEdit(HistoricoFim->text());
    return p;
}

void TArquivamento::SigaHistoricoClick()
{
    ValidarDataEdit(HistoricoInicio->text(), "a data Início", HistoricoInicio);
    ValidarDataEdit(HistoricoFim->text(), "a data Fim", HistoricoFim);
    // The request is taken once, before the question, so that the direction named in the question
    // is the one that runs.
    const PedidoArquivamento p = Pedido();
    const bool ativar = p.sentido == SentidoArquivo::Ativar;
    const QString pergunta = NomeUsuario +
                             ", Você está realizando uma operação que requer toda a sua atenção, pois " +
                             (ativar ? "no Ativamento, todos os dados na faixa definida por você serão "
                                       "transferidos do Histórico para o "
                                       "Ativo. Posso Continuar ?"
                                     : "no Arquivamento, todos os dados na faixa definida por você serão "
                                       "transferidos do Ativo para o "
                                       "Histórico. Posso Continuar ?");
    // The answer comes back as text; "NAO" leaves here, before any record is touched, and the
    // screen keeps its choices.
    if (MostrarMensagem(pergunta, "Atenção", "ERRO1", {.cor = Amarelo, .padrao = "SIM"}) == "NAO")
        return;
    WaitCursor espera;
    const ResultadoArquivamento r = ExecutarArquivamento(p, QvDbGlobal().Rede);
    // Released before the messages below, so the user does not answer them under a waiting cursor.
    espera.release();
    // A refusal ends the handling: no success or error is looked at, and the screen stays open
    // with the focus on the page's list so the choice can be changed.
    if (!r.recusa.isEmpty()) {
        MostrarMensagem(r.recusa, "Atenção", "OK", {.cor = Vermelho});
        Listas.value(p.pagina)->setFocus();
        return;
    }
    // Each part that ended says so, in order (the agenda, then the treatments of the dental page).
    for (const ResultadoArquivamento::Sucesso& s : r.sucessos)
        MostrarMensagem(s.texto, "Sucesso (Duração=" + QString::number(s.segundos) + ")", "OK",
                        {.cor = Verde});
    // Looked at after the successes, because one run can have both: if the agenda ends and the
    // treatments then fail, the user sees the green message first and this one next. The screen
    // stays open.
    if (!r.erro.isEmpty()) {
        // Tables without transactions keep the pairs moved before the failure: the user is told
        // which, so the run is not taken for one that moved nothing.
        MostrarMensagem(
            NomeUsuario + ", nada foi movido da tabela que falhou, que continua como estava: " + r.erro +
                (r.movidas.isEmpty() ? QString() : " - já movidas antes da falha: " + r.movidas.join("; ")),
            "Atenção", "OK", {.cor = Vermelho});
        return;
    }
    if (r.sucessos.isEmpty())
        return; // the DANFE page has no activation
    // A dental run that moved only the agenda keeps the screen open.
    const bool soAgenda = p.pagina == "Dental" && p.marcados == QStringList{"Agenda Concluída"};
    // The marks must be exactly that one entry: "Agenda Concluída" together with "Laudo" closes
    // the screen, as do the other pages after a success.
    if (!soAgenda)
        accept();
}
