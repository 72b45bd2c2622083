// The print panel of the delivery window and its four layouts: the deliveries shown, the late
// deliveries, the technical-assistance situation (the generic listing) and the assembly note
// of the current delivery for the fitter.

#include "documents/deliveries/entrega_montagem.h"
#include "documents/deliveries/nota_montagem.h"

#include "core/config/settings.h"
#include "core/db/machine_tables.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "core/services/mensagem.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "core/text/conversoes.h"
#include "platform/report/report_model.h"
#include "printing/generico01.h"
#include "printing/ui/report_dispatch.h"
#include "widgets/screen_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

// Fills the heading of the three generic listings; it has to run before MostrarListagem, because
// Montar lays the pages out from these fields. An empty principal leaves the main title blank.
void PrepararListagem(TGenerico01& g, const QString& principal, const QString& terciario)
{
    g.TituloPrincipal = principal;
    g.TituloSecundario = Settings().text("Empresa");
    g.TituloTerciario = terciario;
    g.Imagem = EstadoVariaveis().EmpresaLogo;
}

// The pages are laid out at once; the preview keeps no hold on the rows, which may be gone
// before it closes.
void MostrarListagem(TGenerico01& g)
{
    report::Report r = g.Montar();
    ImprimirRelatorioFortes(nullptr, r, {}, "V");
}

} // namespace

// Builds the print panel once and leaves it hidden until BtImprimirClick. The order of the combo's
// entries is a contract with the switch in SigaImprimirClick, which goes by index: 0 is the
// assembly note, 1 the deliveries, 2 the late ones, 3 the assistance. An entry added or moved here
// needs the same change there.
void TEstoqueEntrega::MontarImpressao()
{
    PnImprimir = new QFrame(this);
    PnImprimir->setObjectName("PnImprimir");
    PnImprimir->setFrameShape(QFrame::Panel);
    auto* l = new QHBoxLayout(PnImprimir);
    l->addWidget(new QLabel("Impressão", PnImprimir));
    CbTipoListagem = new QComboBox(PnImprimir);
    CbTipoListagem->setObjectName("CbTipoListagem");
    CbTipoListagem->addItems(
        {"Formulário de montagem", "Listagem de entrega", "Entrega fora do prazo", "Assistência"});
    l->addWidget(CbTipoListagem);
    SigaImprimir = new QPushButton("Siga", PnImprimir);
    SigaImprimir->setObjectName("SigaImprimir");
    SigaImprimir->setToolTip("Executar ( Alt + S )");
    l->addWidget(SigaImprimir);
    auto* saida = new QPushButton("Esc", PnImprimir);
    saida->setObjectName("SaidaImprimir");
    saida->setToolTip("Saída ( esc )");
    l->addWidget(saida);
    connect(SigaImprimir, &QPushButton::clicked, this, [this] { SigaImprimirClick(); });
    connect(saida, &QPushButton::clicked, PnImprimir, &QWidget::hide);
    PnImprimir->hide();
}

// Each opening starts again on the assembly note, whatever was printed last. The panel takes its
// final size before it is placed, so the centring works with the real measures.
void TEstoqueEntrega::BtImprimirClick()
{
    CbTipoListagem->setCurrentIndex(0);
    SigaImprimir->setEnabled(true);
    PnImprimir->adjustSize();
    CentralizarPainel(PnImprimir, CbTipoListagem, width(), height(), true, {});
}

// Runs the chosen layout with the button disabled, so that a second click cannot start another
// print while one is under way.
void TEstoqueEntrega::SigaImprimirClick()
{
    SigaImprimir->setEnabled(false);
    // The destructor enables the button again however the method is left, be it after the switch,
    // by an early return inside a layout or by an exception.
    struct Reabilitar
    {
        QPushButton* b;
        ~Reabilitar() { b->setEnabled(true); }
    } reabilitar{SigaImprimir};
    switch (CbTipoListagem->currentIndex()) {
    case 0:
        ImprimirNotaMontagem();
        break;
    case 1:
        ListagemEntrega();
        break;
    case 2:
        ListagemEntregaForaPrazo();
        break;
    // Catches index 3, the assistance, and would also catch -1, a combo with nothing selected.
    default:
        ListagemAssistencia();
    }
}

// Prints the rows EtEntrega holds now, without running a query. The heading describes consulta,
// the last filter run, and not what may have been typed in the filter panel since.
void TEstoqueEntrega::ListagemEntrega()
{
    TGenerico01 g(EtEntrega);
    PrepararListagem(g, {}, "Listagem de entrega " + consulta.descricao);
    g.Colunas = {{.cabecalho = "Número", .largura = 80, .campo = "numero"},
                 {.cabecalho = "Nome cliente", .largura = 200, .campo = "nomecliente"},
                 {.cabecalho = "Prazo", .largura = 70, .campo = "prazoentrega"},
                 {.cabecalho = "Observação", .largura = 300, .campo = "observacao"}};
    MostrarListagem(g);
    // The cursor goes to the first delivery; the row that was current before the print is not
    // kept.
    EtEntrega.first();
}

// Prints through the window's own filter: it ticks the late-delivery box, clears number, customer
// and company, and runs the filter. The other filter fields keep their values and still narrow the
// result. The window's deliveries and consulta are therefore replaced, and stay so after the
// print.
void TEstoqueEntrega::ListagemEntregaForaPrazo()
{
    CkEntregaAtrasada->setChecked(true);
    for (QLineEdit* e : {FtNumero, FtNomeCliente, FtEmpresa})
        e->clear();
    // Has to come before the heading is prepared, since consulta.descricao is read there and must
    // describe this run.
    SigaFiltroClick();
    TGenerico01 g(EtEntrega);
    PrepararListagem(g, "Entrega fora do prazo", consulta.descricao);
    g.Colunas = {{.cabecalho = "Número", .largura = 90, .campo = "numero"},
                 {.cabecalho = "Nome cliente", .largura = 250, .campo = "nomecliente"},
                 {.cabecalho = "Telefone", .largura = 170, .campo = "numtel"},
                 {.cabecalho = "Motorista", .largura = 150, .campo = "motorista"}};
    MostrarListagem(g);
    EtEntrega.first();
}

// The assistance rows come as a list of structures, while the generic listing reads a Dataset, so
// they pass through a work table of this machine in the Tmp database. The table's columns are
// borrowed: placa carries the type, vendedor the deadline, contato the solved mark and referente
// the product. The insert and g.Colunas must agree on this mapping.
void TEstoqueEntrega::ListagemAssistencia()
{
    // The name configured for this machine wins; when it is empty the name is built from the
    // machine code, so code 07 would give tempanalitic07.
    const QString tabela =
        PrimeiroNaoVazio(NomeTabelaMaquina("tempanalitic"), "tempanalitic" + CodigoMaquina);
    // Emptied first, or the rows of an earlier print would be listed together with the new ones.
    LimparTabela(tabela, "tmp");
    const auto linhas = LinhasAssistencia(QvDbGlobal().Rede, consulta.sql);
    for (const LinhaAssistencia& l : linhas)
        QvDbGlobal().Tmp.execute(
            "insert into " + tabela + " (documento,cliente,fone,placa,vendedor,contato,referente) values (" +
            ColocarAspas(l.documento) + "," + ColocarAspas(l.cliente) + "," + ColocarAspas(l.fone) + "," +
            ColocarAspas(l.tipo) + "," + ColocarAspas(l.prazo) + "," + ColocarAspas(l.solucionado) + "," +
            ColocarAspas(l.produto) + ")");
    Dataset relato(&QvDbGlobal().Tmp);
    relato.setSql("select * from " + tabela + " order by recno");
    relato.open();
    TGenerico01 g(relato);
    PrepararListagem(g, "Assistência técnica", consulta.descricao);
    g.Colunas = {{.cabecalho = "Número", .largura = 86, .campo = "documento"},
                 {.cabecalho = "Nome cliente", .largura = 150, .campo = "cliente", .ajustar = true},
                 {.cabecalho = "Telefone", .largura = 100, .campo = "fone"},
                 {.cabecalho = "Tipo", .largura = 60, .campo = "placa"},
                 {.cabecalho = "Prazo", .largura = 80, .campo = "vendedor"},
                 {.cabecalho = "Solucionado", .largura = 80, .campo = "contato"},
                 {.cabecalho = "Produto", .largura = 150, .campo = "referente"}};
    // Counted from the list and not from the work table; with no rows it reads "Qtde Total = 0".
    g.QrMemo1 = {"Qtde Total = " + QString::number(linhas.size())};
    g.EsquerdaMemo1 = 100;
    MostrarListagem(g);
    relato.close();
    // This listing reads the database with consulta.sql and not the grid, so it can be reached
    // with EtEntrega closed; the cursor is moved only when it is open.
    if (EtEntrega.active())
        EtEntrega.first();
}

// Prints the assembly note of the current delivery in three stages: its items are copied into a
// work table, the heading and customer data are gathered in DadosNotaMontagem, and NotaMontagem
// lays both out. It leaves quietly when there is no delivery, and with a message when no item is
// found.
void TEstoqueEntrega::ImprimirNotaMontagem()
{
    PnImprimir->hide();
    if (!EtEntrega.active() || EtEntrega.isEmpty())
        return;
    if (EtEntrega.fieldByName("datamontagem").isNull() ||
        EtEntrega.fieldByName("datamontagem").asString().isEmpty()) {
        // The refusal leaves the user on "Prev Montagem" of the delivery to type the date.
        if (const int c = modelos_[0]->columnOfField("datamontagem"); c >= 0) {
            const int linha = DbgEntrega->currentIndex().isValid() ? DbgEntrega->currentIndex().row() : 0;
            DbgEntrega->setCurrentIndex(DbgEntrega->model()->index(linha, c));
        }
        MostrarMensagem(NomeUsuario + ", necessário definir a data da montagem !!!", "Atenção", "ERRO",
                        {.foco = DbgEntrega});
    }
    const QString tabela = PrimeiroNaoVazio(NomeTabelaMaquina("tempdetalhe"), "tempdetalhe" + CodigoMaquina);
    LimparTabela(tabela, "tmp");
    const QString numero = EtEntrega.fieldByName("numero").asString();
    const QString empresa = EtEntrega.fieldByName("empresa").asString();
    // The inner join keeps just the sale's items that have an etmontagem record; an item with two
    // such records comes out twice. The rows are read by position below, so the order of this
    // select matters.
    const auto itens = QvDbGlobal().Rede.query(
        " select codigo,qtde,detalhada,total,vldesconto,precovenda from vendadet inner join etmontagem on "
        "etmontagem.id_vendadet=vendadet.recno where vendadet.numero=" +
        ColocarAspas(numero) + " and vendadet.empresa=" + ColocarAspas(empresa));
    if (itens.rows.empty()) {
        MostrarMensagem(NomeUsuario + ", não existem itens lançados para a montagem !!!", "Atenção", "ERRO");
        return;
    }
    // A null or non-numeric value becomes 0. The conversion expects a decimal point: "12.50" gives
    // 12.5.
    auto valor = [](const std::optional<QString>& v) { return ValorSql(v ? v->toDouble() : 0.0); };
    // The insert lists its columns in another order than the select, hence the indexes 0, 1, 5, 4,
    // 3, 2: r[5] is precovenda, r[3] the total and r[2] the description.
    for (const auto& r : itens.rows)
        QvDbGlobal().Tmp.execute(
            "insert into " + tabela + " (codigo,qtde,precovenda,vldesconto,total,detalhada) " + " values (" +
            ColocarAspas(r[0].value_or(QString())) + "," + valor(r[1]) + "," + valor(r[5]) + "," +
            valor(r[4]) + "," + valor(r[3]) + "," + ColocarAspas(r[2].value_or(QString())) + ")");
    Dataset det(&QvDbGlobal().Tmp);
    det.setSql("select codigo,detalhada,qtde,precovenda,vldesconto,total from " + tabela +
               " order by codigo");
    det.open();
    DadosNotaMontagem nota;
    nota.loja = Settings().text("Empresa");
    nota.logo = EstadoVariaveis().EmpresaLogo;
    nota.empresa = empresa;
    nota.numero = NumeroNotaMontagem(numero);
    // The fitter is the one on the current row of the assembly grid, even if other items of the
    // delivery have another; with no assembly row the name stays empty.
    nota.montador = EtMontagem.active() && !EtMontagem.isEmpty() ? EtMontagem.fieldByName("montador").asString()
                                                                 : QString();
    nota.data = EtEntrega.fieldByName("datamontagem").asString();
    // The customer is found by name, as the delivery's nomecliente against fantasia, and one row
    // is taken when several share it. Without a match the note still prints, with the customer's
    // block left unfilled.
    const auto c =
        QvDbGlobal().Rede.query("select fantasia,FoneResidencial,fonecomercial,celular,bairro,cep,endereco,"
                                "numero,referencia from cliente where fantasia=" +
                                ColocarAspas(EtEntrega.fieldByName("nomecliente").asString()) + " limit 1");
    if (!c.rows.empty()) {
        const auto& r = c.rows.front();
        auto v = [&](int i) { return r[i].value_or(QString()); };
        nota.cliente = v(0);
        nota.telefone = TelefonesNotaMontagem(v(1), v(2), v(3));
        nota.bairro = v(4);
        nota.cep = v(5);
        // Street and house number share one line: "Rua A" and "12" give "Rua A 12".
        nota.endereco = v(6) + " " + v(7);
        nota.referencia = v(8);
    }
    // The pages are laid out at once: the preview keeps no hold on the work table's rows.
    report::Report relatorio = NotaMontagem(nota, std::make_shared<report::DatasetSource>(det));
    // The window steps aside during the preview and comes back maximised, whatever its size was
    // before.
    showMinimized();
    ImprimirRelatorioFortes(nullptr, relatorio, {}, "V");
    showMaximized();
}
