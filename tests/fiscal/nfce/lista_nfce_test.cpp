// The NFC-e list of the NFC-e form: the filter and its description, the calculated fields of each
// row's own movement, the state pictures, edited rows written by quoted statements, and every
// button against the authority stand-in, the recorded receipt preview and the local SMTP server.
#include "acoes_nfce_fixture.h"

#include "core/config/settings.h"
#include "core/db/qv_db.h"
#include "core/db/statement_routines.h"
#include "fiscal/nfce/issuing/acoes_nfce.h"
#include "fiscal/nfce/issuing/danfe_nfce.h"
#include "fiscal/nfce/issuing/filtro_nfce.h"
#include "fiscal/nfce/ui/lista_nfce.h"
#include "platform/sql/dataset.h"
#include "platform/ui/progress_service.h"
#include "platform/widgets/ctrl_tdb_grid.h"
#include "printing/smtp_fixture.h"
#include "printing/ui/email_sender.h"
#include "support/usuarios_liberacao.h"
#include "widgets/dialogs/senha_liberacao.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cstdio>

namespace {

const QString VendaDoisLista = QStringLiteral("VN-00000002/a0");

class ListaNfceTest : public AcoesNfceTest
{
protected:
    void TearDown() override
    {
        lista.reset();
        AcoesNfceTest::TearDown();
    }

    ListaNFCe& abrir()
    {
        lista = std::make_unique<ListaNFCe>();
        lista->resize(1000, 600);
        lista->show();
        return *lista;
    }
    // The recnos the list holds, in its order.
    QStringList recnosListados()
    {
        QStringList r;
        Dataset& d = lista->Danfe();
        if (!d.active())
            return r;
        for (d.first(); !d.eof(); d.next())
            r << d.fieldByName("recno").asString();
        return r;
    }
    QString recno(const QString& numero)
    {
        return value("select recno from danfe where numero='" + numero + "' and tiponfcnfe='NFC'");
    }
    // A danfe row of the list's own making.
    QString linha(const QString& numero, const QString& estado, const QString& cliente = "JOAO",
                  const QString& empresa = "LOJA", const QString& tipo = "NFC",
                  const QString& nota = "00000001")
    {
        db->exec(
            "insert into danfe (empresa,numero,notafiscal,cliente,autorizacao,tiponfcnfe,danfe,ambiente) "
            "values (" +
            ColocarAspasLista({empresa, numero, nota, cliente, estado, tipo, "", "Homologação"}) + ")");
        return value("select max(recno) from danfe");
    }
    static QString ColocarAspasLista(const QStringList& valores)
    {
        QStringList r;
        for (QString v : valores)
            r << "'" + v.replace("'", "''") + "'";
        return r.join(',');
    }
    void filtrar(const FiltroNFCe& f)
    {
        const CondicaoFiltroNFCe c = MontarFiltroNFCe(f);
        ASSERT_TRUE(c.Valida) << c.Recusa.toStdString();
        lista->AbrirLista(c.Onde, c.Descricao);
    }
    void clicar(QAbstractButton* b)
    {
        ASSERT_TRUE(b->isVisible()) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void selecionar(const QString& r) { ASSERT_TRUE(lista->Localizar(r)) << r.toStdString(); }
    // The shop's mail account on the local SMTP server, over STARTTLS with the test CA.
    void contaDeEmail(const smtp_teste::ServidorSmtp& servidor, const smtp_teste::Certificados& certificados)
    {
        TInternetEnviarEmail::ArquivoAutoridadesPadrao = certificados.ca();
        db->exec("update configgeral set conta='loja@exemplo.com.br',senha='segredo',servidor='127.0.0.1',"
                 "emailporta='" +
                 servidor.porta + "',emailprotocolossl='Explicit (STARTTLS)'");
    }

    std::unique_ptr<ListaNFCe> lista;
};

} // namespace

// --- The filter --------------------------------------------------------------------------------

TEST_F(ListaNfceTest, FiltroMontaCondicaoEDescricaoJuntas)
{
    // Sales and a service order with their emission moments, and their NFC-e rows (plus an NF-e).
    // The movements' recnos differ from the rows': the list's recno must be the note's own.
    db->exec("insert into venda (recno,empresa,numero,data,emissao,natureza) values "
             "(101,'LOJA','VN-1','2026-03-10','2026-03-10 00:00:00','5102'),"
             "(102,'LOJA','VN-2','2026-03-10','2026-03-10 23:59:30','5102'),"
             "(103,'LOJA','VN-3','2026-03-11','2026-03-11 00:00:00','5102'),"
             "(104,'FILIAL','VN-4','2026-03-10','2026-03-10 12:00:40','5102')");
    db->exec("insert into os (recno,empresa,numero,data,emissao,natureza) values "
             "(201,'LOJA','OS-1','2026-03-10','2026-03-10 08:00:00','5933')");
    const QString r1 = linha("VN-1", "Autorizado", "D'AVILA FARMA", "LOJA", "NFC", "00000012");
    const QString r2 = linha("VN-2", "Autorizado", "JOAO", "LOJA", "NFC", "00000013");
    const QString r3 = linha("VN-3", "Cancelada", "JOAO", "LOJA", "NFC", "00000120");
    const QString r4 = linha("VN-4", "NFCEOFFLINE", "MARIA", "FILIAL", "NFC", "00000014");
    const QString r5 = linha("OS-1", "Pendente Autorização", "D'AVILA FARMA", "LOJA", "NFC", "00000015");
    linha("VN-2", "Autorizado", "JOAO", "LOJA", "NFE", "00000013");
    abrir();

    struct Caso
    {
        const char* nome;
        FiltroNFCe filtro;
        QStringList recnos;
        const char* descricao;
    } casos[] = {
        {"tudo", {}, {r1, r2, r3, r4, r5}, "Todas as NFC-e"},
        {"estado por prefixo", {.Status = "Autori"}, {r1, r2}, "Status: Autori"},
        {"cliente com apóstrofo", {.Cliente = "D'AVILA"}, {r1, r5}, "Cliente: D'AVILA"},
        {"número contido", {.Numero = "012"}, {r1, r3}, "Nota fiscal: 012"},
        {"empresa", {.Empresa = "FILIAL"}, {r4}, "Empresa: FILIAL"},
        // The menu's movement number: the start of the movement's own number.
        {"movimento por prefixo", {.Movimento = "OS-"}, {r5}, "Movimento: OS-"},
        {"movimento e estado",
         {.Status = "Autori", .Movimento = "VN-2"},
         {r2},
         "Movimento: VN-2; Status: Autori"},
        // A date alone covers its whole day, the sale's and the service order's emission alike.
        {"dia inteiro",
         {.EmissaoInicio = "10/03/2026   :  ", .EmissaoFim = "10/03/2026   :  "},
         {r1, r2, r4, r5},
         "Emissão de 10/03/2026 00:00:00 a 10/03/2026 23:59:59"},
        // A time to the minute covers that minute.
        {"até o minuto",
         {.EmissaoInicio = "10/03/2026 08:00", .EmissaoFim = "10/03/2026 12:00"},
         {r4, r5},
         "Emissão de 10/03/2026 08:00:00 a 10/03/2026 12:00:59"},
        {"período e estado",
         {.EmissaoInicio = "10/03/2026", .EmissaoFim = "11/03/2026", .Status = "Cancel"},
         {r3},
         "Emissão de 10/03/2026 00:00:00 a 11/03/2026 23:59:59; Status: Cancel"},
        // A quote typed into any edit is a character of the value, never SQL.
        {"aspas no estado", {.Status = "x' or '1'='1"}, {}, "Status: x' or '1'='1"},
        {"barra invertida", {.Cliente = "D\\'"}, {}, "Cliente: D\\'"},
    };
    for (const Caso& c : casos) {
        const CondicaoFiltroNFCe f = MontarFiltroNFCe(c.filtro);
        ASSERT_TRUE(f.Valida) << c.nome << ": " << f.Recusa.toStdString();
        EXPECT_EQ(f.Descricao, QString::fromUtf8(c.descricao)) << c.nome;
        lista->AbrirLista(f.Onde, f.Descricao);
        EXPECT_EQ(recnosListados(), c.recnos) << c.nome;
        EXPECT_EQ(lista->LbFiltro->text(), QString::fromUtf8(c.descricao)) << c.nome;
    }

    // Half a period, a date that does not exist, a time half typed and a start after the end are
    // refused with the reason, before any statement.
    struct Recusa
    {
        const char* inicio;
        const char* fim;
        const char* texto;
    } recusas[] = {
        {"10/03/2026", "  /  /       :  ", ", quando escolher o período defina o início e fim"},
        {"  /  /       :  ", "10/03/2026", ", quando escolher o período defina o início e fim"},
        {"31/02/2026", "10/03/2026", ", a data de emissão início [31/02/2026] não é válida"},
        {"10/03/2026", "10/03/2026 25:00", ", a data de emissão fim [10/03/2026 25:00] não é válida"},
        {"10/03/2026", "10/03/2026 10:  ", ", a data de emissão fim [10/03/2026 10:] não é válida"},
        {"11/03/2026", "10/03/2026", ", a emissão início não pode ser maior que a emissão fim"},
    };
    for (const Recusa& r : recusas) {
        const CondicaoFiltroNFCe f = MontarFiltroNFCe({.EmissaoInicio = r.inicio, .EmissaoFim = r.fim});
        EXPECT_FALSE(f.Valida) << r.inicio << " - " << r.fim;
        EXPECT_TRUE(f.Onde.isEmpty());
        EXPECT_TRUE(f.Recusa.startsWith(NomeUsuario + QString::fromUtf8(r.texto))) << f.Recusa.toStdString();
    }
}

TEST_F(ListaNfceTest, PainelDoFiltroRecusaPeriodoPelaMetadeEMostraOBotaoFiltrado)
{
    const QString r1 = linha("VN-1", "Autorizado");
    const QString r2 = linha("VN-2", "Cancelada");
    abrir();
    lista->AbrirDocumento("LOJA", "VN-1");
    clicar(lista->DanfFiltroOff);
    ASSERT_TRUE(lista->PnFiltro->isVisible());
    // The status edit starts as "Autorizado"; only the start date typed.
    EXPECT_EQ(lista->NotaFiscalStatus->text(), "Autorizado");
    ASSERT_TRUE(lista->NotaFiscalStatus->completer());
    EXPECT_EQ(EstadosFiltroNFCe(), (QStringList{"Autorizado", "Cancelada", "Denegada", "Inutilizada",
                                                "Pendente Autorização", "NFCEOFFLINE", "DPEC", "FSDA"}));
    lista->NotaFiscalStatus->clear();
    QTest::keyClicks(lista->EmissaoInicio, "10032026");
    clicar(lista->FiltroSiga);
    EXPECT_TRUE(mensagens->saw("quando escolher o período defina o início e fim"));
    EXPECT_TRUE(lista->PnFiltro->isVisible());
    EXPECT_EQ(recnosListados(), QStringList{r1});

    lista->EmissaoInicio->clear();
    QTest::keyClicks(lista->NotaFiscalCliente, "joao");
    EXPECT_EQ(lista->NotaFiscalCliente->text(), "JOAO");
    clicar(lista->FiltroSiga);
    EXPECT_EQ(recnosListados(), (QStringList{r1, r2}));
    EXPECT_FALSE(lista->PnFiltro->isVisible());
    EXPECT_TRUE(lista->DanfFiltroOn->isVisible());
    EXPECT_FALSE(lista->DanfFiltroOff->isVisible());
    EXPECT_EQ(lista->DanfFiltroOn->toolTip(), "Cliente: JOAO");

    // Escape in the grid leaves an open filter panel first, then asks to leave the form.
    clicar(lista->DanfFiltroOn);
    QTest::keyClick(lista->DbgNFE, Qt::Key_Escape);
    EXPECT_FALSE(lista->PnFiltro->isVisible());
    mensagens->answer("NAO");
    QTest::keyClick(lista->DbgNFE, Qt::Key_Escape);
    EXPECT_TRUE(mensagens->last().text.endsWith(", deseja sair da Nota Fiscal do Consumidor ?"));
    EXPECT_TRUE(lista->isVisible());
    mensagens->answer("SIM");
    clicar(lista->SelecionarSaida);
    EXPECT_FALSE(lista->isVisible());
}

// --- The rows ----------------------------------------------------------------------------------

TEST_F(ListaNfceTest, CamposCalculadosSaoDoMovimentoDaPropriaLinha)
{
    db->exec("insert into venda (empresa,numero,data,emissao,natureza,tiponota) values "
             "('LOJA','VN-1','2026-03-10','2026-03-10 10:00:00','5102','X'),"
             "('LOJA','VN-2','2026-03-12','2026-03-12 11:30:00','5405','')");
    db->exec("insert into os (empresa,numero,data,emissao,natureza,tiponota) values "
             "('LOJA','OS-1','2026-03-13','2026-03-13 09:00:00','5933',null)");
    linha("VN-2", "Autorizado");
    linha("OS-1", "Autorizado");
    linha("VN-9", "Autorizado"); // its movement is gone
    abrir();
    // The form has VN-1 loaded; the list shows the other rows.
    lista->setDocumentoCarregado("LOJA", "VN-1");
    filtrar({});
    ASSERT_EQ(lista->DbgNFE->model()->rowCount(), 3);
    QStringList vistos;
    for (int l = 0; l < 3; ++l) {
        QStringList celulas;
        for (int c = 0; c < 6; ++c)
            celulas << lista->DbgNFE->model()->index(l, c).data().toString();
        vistos << celulas.join('|');
    }
    EXPECT_EQ(vistos[0], "VN-2|00000001|JOAO|12/03/2026|12/03/2026 11:30:00|Autorizado");
    EXPECT_EQ(vistos[1], "OS-1|00000001|JOAO|13/03/2026|13/03/2026 09:00:00|Autorizado");
    EXPECT_EQ(vistos[2], "VN-9|00000001|JOAO|||Autorizado");
    EXPECT_EQ(lista->DbgNFE->model()->headerData(3, Qt::Horizontal).toString(), "Data mov");
    lista->Localizar(recno("VN-2"));
    EXPECT_EQ(lista->Danfe().fieldByName("Natureza").asString(), "5405");
    // Each row's own movement is marked as electronically issued; the loaded one is not.
    EXPECT_EQ(value("select tiponota from venda where numero='VN-2'"), "E");
    EXPECT_EQ(value("select tiponota from os where numero='OS-1'"), "E");
    EXPECT_EQ(value("select tiponota from venda where numero='VN-1'"), "X");
}

TEST_F(ListaNfceTest, UltimasCinquentaPeloNumeroDaNota)
{
    for (int i = 1; i <= 55; ++i)
        linha("VN-" + QString::number(i), "Autorizado", "JOAO", "LOJA", "NFC",
              QString("%1").arg(i, 8, 10, QChar('0')));
    linha("VN-99", "Autorizado", "JOAO", "LOJA", "NFE", "00000099");
    abrir();
    lista->AbrirUltimas();
    ASSERT_EQ(lista->DbgNFE->model()->rowCount(), 50);
    EXPECT_EQ(lista->DbgNFE->model()->index(0, 1).data().toString(), "00000055");
    EXPECT_EQ(lista->DbgNFE->model()->index(49, 1).data().toString(), "00000006");
}

TEST_F(ListaNfceTest, FiguraDeCadaEstadoNaGrade)
{
    struct Caso
    {
        const char* estado;
        FiguraNFCe figura;
        QColor cor;
    } casos[] = {
        {"Autorizado", FiguraNFCe::Emitida, Qt::darkGreen},
        {"Pendente Autorização", FiguraNFCe::Pendente, QColor(0xFF, 0xA5, 0x00)},
        {"NFCEOFFLINE", FiguraNFCe::Pendente, QColor(0xFF, 0xA5, 0x00)},
        {"DPEC", FiguraNFCe::Contingencia, Qt::blue},
        {"FSDA", FiguraNFCe::Contingencia, Qt::blue},
        {"Cancelada", FiguraNFCe::Cancelada, Qt::red},
        {"Inutilizada", FiguraNFCe::Pendente, QColor(0xFF, 0xA5, 0x00)},
        {"Denegada", FiguraNFCe::Pendente, QColor(0xFF, 0xA5, 0x00)},
    };
    int n = 0;
    for (const Caso& c : casos) {
        EXPECT_EQ(FiguraEstadoNFCe(c.estado), c.figura) << c.estado;
        linha("VN-" + QString::number(++n), QString::fromUtf8(c.estado));
    }
    abrir();
    filtrar({});
    lista->DbgNFE->clearSelection();
    QApplication::processEvents();
    // The picture at the top-left corner of each note-number cell, in its state's colour.
    const QImage grade = lista->DbgNFE->viewport()->grab().toImage();
    for (int l = 0; l < n; ++l) {
        const QRect celula = lista->DbgNFE->visualRect(lista->DbgNFE->model()->index(l, 1));
        ASSERT_TRUE(celula.isValid()) << l;
        EXPECT_EQ(grade.pixelColor(celula.topLeft() + QPoint(8, 8)), casos[l].cor) << casos[l].estado;
        // The rest of the cell is white, under the number drawn past the picture.
        EXPECT_EQ(grade.pixelColor(celula.topLeft() + QPoint(22, 2)), QColor(Qt::white)) << casos[l].estado;
    }
}

TEST_F(ListaNfceTest, LinhaEditadaGravadaPorComandoComAspas)
{
    const QString r = linha("VN-1", "Autorizado");
    abrir();
    lista->AbrirDocumento("LOJA", "VN-1");
    Dataset& d = lista->Danfe();
    d.edit();
    d.fieldByName("cliente").setAsString("D'Avila \\ Cia");
    d.fieldByName("ambiente").setAsString("Produção");
    d.post();
    EXPECT_EQ(value("select concat(cliente,'|',ambiente) from danfe where recno=" + r),
              "D'Avila \\ Cia|Produção");
    // The list was read again and stays on the row.
    EXPECT_EQ(d.fieldByName("cliente").asString(), "D'Avila \\ Cia");
    lista->Localizar(r);
    EXPECT_EQ(lista->EdtAmbienteLinha->text(), "Produção");
    EXPECT_EQ(count("select count(*) from danfe"), 1);
}

TEST_F(ListaNfceTest, ExcluirPedeLiberacao)
{
    tabelasVazias({"vendedor", "vensenblob"});
    CriarUsuariosLiberacao(*db);
    db->exec("insert into vensenblob (id_vendedor,nome,status) values (2,'nfceexcluirdanfe','T')");
    NomeUsuario = "BETO";
    const QString a = linha("VN-1", "Autorizado"), b = linha("VN-2", "Autorizado");
    abrir();
    filtrar({});
    selecionar(a);
    dialogos.whenOpened<TSenhaLiberacao>([](TSenhaLiberacao& j) { j.close(); });
    clicar(lista->ImExcluir);
    EXPECT_EQ(count("select count(*) from danfe"), 2);
    QString titulo;
    dialogos.whenOpened<TSenhaLiberacao>([&](TSenhaLiberacao& j) {
        titulo = j.windowTitle();
        j.ApelidoAutorizacaoSenha->setEditText("ANA");
        QTest::keyClick(j.ApelidoAutorizacaoSenha, Qt::Key_Return);
        QTest::keyClicks(j.SenhaAutorizacaoSenha, "abcd");
        QTest::keyClick(j.SenhaAutorizacaoSenha, Qt::Key_Return);
    });
    clicar(lista->ImExcluir);
    EXPECT_EQ(titulo, "Excluir danfe NFCe");
    EXPECT_EQ(value("select group_concat(recno) from danfe"), b);
    EXPECT_EQ(recnosListados(), QStringList{b});
}

// --- Status and consultation ------------------------------------------------------------------

TEST_F(ListaNfceTest, StatusEConsultaMostramARespostaIndentada)
{
    abrir();
    QStringList respostas;
    QObject::connect(lista.get(), &ListaNFCe::respostaRecebida, [&](const QString& x) { respostas << x; });
    clicar(lista->btnStatusServ);
    EXPECT_EQ(mensagens->count(), 1);
    ASSERT_EQ(respostas.size(), 1);
    EXPECT_TRUE(respostas[0].contains("\n  <")) << respostas[0].toStdString();
    EXPECT_TRUE(respostas[0].contains("<cStat>107</cStat>"));

    // A recorded note left pending, its key lost: the consultation mends it from SEFAZ's answer.
    vendaAutorizada();
    const QString chave = danfe("danfe");
    db->exec("update danfe set autorizacao='Pendente Autorização',danfe=''");
    db->exec("update venda set emissao=null,tiponota=''");
    lista->AbrirLista(MontarFiltroNFCe({}).Onde, {});
    QStringList recarregados;
    lista->RecarregarDocumento = [&](const ListaNFCe::LinhaSelecionada& l) { recarregados << l.Numero; };
    mensagens->shown.clear();
    clicar(lista->btnConsultar);
    EXPECT_EQ(recarregados, QStringList{Venda1});
    EXPECT_EQ(danfe("concat(autorizacao,'|',danfe)"), "Autorizado|" + chave);
    EXPECT_EQ(value("select tiponota from venda"), "E");
    EXPECT_FALSE(value("select emissao from venda").isEmpty());
    EXPECT_EQ(lista->Status2->text(), "Consulta concluída");
    EXPECT_EQ(lista->Danfe().fieldByName("autorizacao").asString(), "Autorizado");
    ASSERT_EQ(respostas.size(), 2);
    EXPECT_TRUE(respostas[1].contains("retConsSitNFe")) << respostas[1].toStdString();
    EXPECT_EQ(lista->UltimaResposta(), respostas[1]);
}

TEST_F(ListaNfceTest, ReparoDaNotaGravadaPeloMovimentoDaLinha)
{
    vendaAutorizada();
    const QString chave = danfe("danfe");
    db->exec("update danfe set autorizacao='Pendente Autorização',danfe=''");
    abrir();
    lista->AbrirDocumento("LOJA", Venda1);
    clicar(lista->btnReparar);
    EXPECT_EQ(danfe("concat(autorizacao,'|',danfe)"), "Autorizado|" + chave);
    EXPECT_EQ(lista->Status2->text(), "Consulta concluída");
    // A row whose movement is gone is told, nothing asked.
    const auto antes = autoridade.Requisicoes().size();
    const QString r = linha("VN-77", "Pendente Autorização");
    lista->AbrirDocumento("LOJA", "VN-77");
    clicar(lista->btnReparar);
    EXPECT_TRUE(mensagens->saw("o movimento [VN-77] desta nota não foi encontrado!"));
    EXPECT_EQ(autoridade.Requisicoes().size(), antes);
    EXPECT_EQ(value("select autorizacao from danfe where recno=" + r), DanfePendente);
}

// --- Reprint, e-mail, export -------------------------------------------------------------------

TEST_F(ListaNfceTest, ReimpressaoEmailEExportacao)
{
    tabelas({"configgeral", "email"});
    comRecibo();
    vendaAutorizada();
    abrir();
    lista->AbrirDocumento("LOJA", Venda1);
    previas->previas.clear();
    clicar(lista->btnImprimir);
    EXPECT_EQ(previas->previas.size(), 1u);
    // A pending note is printed only on "SIM".
    db->exec("update danfe set autorizacao='Pendente Autorização'");
    mensagens->answer("NAO");
    clicar(lista->btnImprimir);
    EXPECT_TRUE(mensagens->saw("possivelmente está sem autorização"));
    EXPECT_EQ(previas->previas.size(), 1u);
    db->exec("update danfe set autorizacao='Autorizado'");

    // E-mail through the local SMTP server, to the recipient the form names.
    smtp_teste::Certificados certificados;
    smtp_teste::ServidorSmtp servidor("starttls", certificados, "loja@exemplo.com.br");
    ASSERT_FALSE(servidor.porta.isEmpty());
    ScopedScriptedProgress progresso;
    contaDeEmail(servidor, certificados);
    lista->DestinatarioEmail = [](const ListaNFCe::LinhaSelecionada&) {
        return DestinatarioEmailNFCe{"bia@exemplo.com.br", "Bia D'Avila", "01.027.058/0001-91"};
    };
    mensagens->shown.clear();
    clicar(lista->ImEmail);
    TInternetEnviarEmail::ArquivoAutoridadesPadrao.clear();
    EXPECT_TRUE(mensagens->saw("e-mail enviado com sucesso!"));
    EXPECT_TRUE(servidor.estrutura().contains(danfe("danfe") + ".xml"));
    EXPECT_TRUE(lista->Status2->text().isEmpty());

    // Export of the listed notes, the cancelled one as its cancellation.
    db->exec(
        "insert into danfe (empresa,numero,tiponfcnfe,notafiscal,danfe,xmlx,xmlx_cancelado,autorizacao) "
        "values ('LOJA','VN-9','NFC','00000009','35250311222333000181650010000000091000000009-nfe','<nfe/>',"
        "'<cancelada/>','Cancelada')");
    const QString destino = pasta.path() + "/contabil";
    const QVariant antes = Settings().value("PastaXmlContabilidade");
    Settings().set("PastaXmlContabilidade", destino);
    lista->AbrirLista(MontarFiltroNFCe({}).Onde, {});
    mensagens->answer("NAO");
    clicar(lista->DanfExportar);
    EXPECT_FALSE(QDir(destino).exists());
    mensagens->answer("SIM");
    clicar(lista->DanfExportar);
    Settings().set("PastaXmlContabilidade", antes);
    EXPECT_TRUE(mensagens->saw("deseja gerar XML de [2] registro(s) selecionado(s) ? ?"));
    EXPECT_EQ(QDir(destino).entryList(QDir::Files, QDir::Name),
              (QStringList{"35250311222333000181650010000000091000000009-nfe.xml", danfe("danfe") + ".xml"}));
    EXPECT_FALSE(lista->XmlProgresso->isVisible());
}

// Before the note is loaded for the e-mail the XML files of the work folder are cleared: the user's
// in nfe from the user's list, those in nfe/autotemp from the unattended form's (the user's stay).
TEST_F(ListaNfceTest, EmailLimpaAPastaDeTrabalhoDeQuemEnvia)
{
    tabelas({"configgeral", "email"});
    vendaAutorizada();
    smtp_teste::Certificados certificados;
    smtp_teste::ServidorSmtp servidor("starttls", certificados, "loja@exemplo.com.br");
    ASSERT_FALSE(servidor.porta.isEmpty());
    ScopedScriptedProgress progresso;
    contaDeEmail(servidor, certificados);
    const QString doUsuario = PastaSistema + "/nfe/do_usuario.xml";
    const QString daOrientada = PastaSistema + "/nfe/autotemp/da_orientada.xml";
    const auto gravar = [](const QString& caminho) {
        QDir().mkpath(QFileInfo(caminho).path());
        QFile f(caminho);
        return f.open(QIODevice::WriteOnly) && f.write("<x/>") > 0;
    };
    for (const bool orientada : {false, true}) {
        SCOPED_TRACE(orientada ? "unattended form" : "user's list");
        ASSERT_TRUE(gravar(doUsuario));
        ASSERT_TRUE(gravar(daOrientada));
        abrir();
        lista->setOrientada(orientada);
        lista->AbrirDocumento("LOJA", Venda1);
        lista->DestinatarioEmail = [](const ListaNFCe::LinhaSelecionada&) {
            return DestinatarioEmailNFCe{"bia@exemplo.com.br", "Bia", "01.027.058/0001-91"};
        };
        mensagens->shown.clear();
        clicar(lista->ImEmail);
        EXPECT_TRUE(mensagens->saw("e-mail enviado com sucesso!"));
        EXPECT_EQ(QFile::exists(doUsuario), orientada);
        EXPECT_EQ(QFile::exists(daOrientada), !orientada);
    }
    TInternetEnviarEmail::ArquivoAutoridadesPadrao.clear();
}

// --- Contingency send --------------------------------------------------------------------------

TEST_F(ListaNfceTest, ContingenciaPorPeriodoComGaugeEParada)
{
    // Three sales issued while SEFAZ was out of reach: the company is left offline.
    autoridadeParada();
    for (const QString& numero : {Venda1, VendaDoisLista, QStringLiteral("VN-00000003/a0")}) {
        DocumentoNFCe doc = venda(numero);
        PedidoEnvioNFCe p;
        p.Montar = montarExemplo;
        ASSERT_EQ(EnviarNFCe(doc, p).Situacao, DanfeOffline);
    }
    autoridadeDeVolta();
    mensagens->shown.clear();
    abrir();
    lista->AbrirLista(MontarFiltroNFCe({}).Onde, {});

    // The focused way on a note that is not in contingency sends nothing.
    clicar(lista->DanfEnviaContingencia);
    ASSERT_TRUE(lista->PnContingencia->isVisible());
    EXPECT_TRUE(lista->CkEnviarContingenciaFocada->isChecked());
    EXPECT_FALSE(lista->MkEdtEvioContingencia->isVisible());
    EXPECT_EQ(lista->CbEmpresaContingencia->currentText(), "LOJA");
    db->exec("update danfe set autorizacao='Autorizado' where numero='" + Venda1 + "'");
    lista->AtualizarLista();
    selecionar(recno(Venda1));
    mensagens->answer("SIM"); // the offline form switched to normal
    clicar(lista->ImgEnviarContigencia);
    EXPECT_TRUE(mensagens->saw("esta nota não está pendente de envio para Sefaz"));
    EXPECT_EQ(raizesRecebidas().count("enviNFe"), 0);

    // By period: the stop button pressed while the first note goes.
    lista->AbrirLista(MontarFiltroNFCe({}).Onde, {});
    // The focused way from another contingency form: nothing goes, the user is sent to the emission
    // form.
    bool modoEmissao = false;
    lista->MostrarModoEmissao = [&modoEmissao] { modoEmissao = true; };
    MudarFormaEmissaoNFCe(6);
    selecionar(recno(VendaDoisLista));
    clicar(lista->ImgEnviarContigencia);
    EXPECT_TRUE(modoEmissao);
    EXPECT_TRUE(mensagens->saw("Mude o modo de emissão para normal, antes de usar esta função!"));
    EXPECT_EQ(raizesRecebidas().count("enviNFe"), 0);
    MudarFormaEmissaoNFCe(0);
    lista->CkEnviarContingenciaPeriodo->setChecked(true);
    EXPECT_TRUE(lista->MkEdtEvioContingencia->isVisible());
    EXPECT_TRUE(lista->EnvioContStatus->isVisible());
    std::vector<int> gauge;
    QObject::connect(lista->EnvioContStatus, &QProgressBar::valueChanged, [&](int v) {
        gauge.push_back(v);
        if (v == 1)
            QTest::mouseClick(lista->ImCancelarEnvioLote, Qt::LeftButton);
    });
    // The form is normal again since the first run: no question this time.
    clicar(lista->ImgEnviarContigencia);
    EXPECT_EQ(count("select count(*) from danfe where autorizacao='Autorizado'"), 2);
    EXPECT_EQ(count("select count(*) from danfe where autorizacao='NFCEOFFLINE'"), 1);
    EXPECT_EQ(std::count(gauge.begin(), gauge.end(), 1), 1);
    EXPECT_TRUE(lista->ImgEnviarContigencia->isEnabled());
    EXPECT_EQ(value("select nfceformaemissao from configfiscal"), "0");

    // Again, to the end: the last note goes, the list shows it authorised.
    QObject::disconnect(lista->EnvioContStatus, &QProgressBar::valueChanged, nullptr, nullptr);
    mensagens->shown.clear();
    clicar(lista->DanfEnviaContingencia);
    lista->CkEnviarContingenciaPeriodo->setChecked(true);
    clicar(lista->ImgEnviarContigencia);
    EXPECT_TRUE(mensagens->saw("fim de processo verifique os envios no seu arquivo de danfe!"));
    EXPECT_EQ(count("select count(*) from danfe where autorizacao='Autorizado'"), 3);
    EXPECT_EQ(lista->Danfe().fieldByName("autorizacao").asString(), "Autorizado");
    clicar(lista->ImgSairContingencia);
    EXPECT_FALSE(lista->PnContingencia->isVisible());
}

// --- Cancellation ------------------------------------------------------------------------------

TEST_F(ListaNfceTest, PainelDeCancelamentoConfereEManterAVenda)
{
    vendaAutorizada();
    abrir();
    lista->AbrirLista(MontarFiltroNFCe({}).Onde, {});
    clicar(lista->btnCancNF);
    ASSERT_TRUE(lista->PnCancelamento->isVisible());
    EXPECT_FALSE(lista->CkManterNota->isChecked());
    EXPECT_FALSE(lista->CkApagarNota->isChecked());

    // No choice, then no reason: told, nothing sent.
    clicar(lista->CancelamentoSiga);
    EXPECT_TRUE(mensagens->saw("Define se a venda deve ser mantida ou não !!!"));
    clicar(lista->CkManterNota);
    lista->EdMotivoCancelamento->setPlainText("   ");
    clicar(lista->CancelamentoSiga);
    EXPECT_TRUE(mensagens->saw("Motivo do concelamento não pode ficar em branco !!!"));
    EXPECT_TRUE(lista->PnCancelamento->isVisible());

    // Fourteen characters (a line break among them) are refused after the question; "NAO" to the
    // question sends nothing either.
    const auto antes = autoridade.Requisicoes().size();
    lista->EdMotivoCancelamento->setPlainText("Cliente\ndesist");
    mensagens->answer("SIM");
    clicar(lista->CancelamentoSiga);
    EXPECT_TRUE(mensagens->saw("tem certeza que deseja cancelar a nota fiscal [ "));
    EXPECT_TRUE(mensagens->saw("Preencha pelo menos 15 caracteres no motivo do cancelamento!"));
    clicar(lista->btnCancNF);
    clicar(lista->CkManterNota);
    lista->EdMotivoCancelamento->setPlainText("Cliente desistiu");
    mensagens->answer("NAO");
    clicar(lista->CancelamentoSiga);
    EXPECT_EQ(autoridade.Requisicoes().size(), antes);
    EXPECT_EQ(danfe("autorizacao"), DanfeAutorizado);

    // Fifteen characters with a line break, the sale kept: cancelled at SEFAZ, the list on the
    // cancelled copy.
    clicar(lista->btnCancNF);
    clicar(lista->CkManterNota);
    lista->EdMotivoCancelamento->setPlainText("Cliente\ndesisti");
    mensagens->answer("SIM");
    QString resposta;
    QObject::connect(lista.get(), &ListaNFCe::respostaRecebida, [&](const QString& x) { resposta = x; });
    clicar(lista->CancelamentoSiga);
    EXPECT_TRUE(mensagens->saw("Cancelamento de nota fiscal realizada com sucesso !!!"));
    EXPECT_TRUE(autoridade.Requisicoes().back().corpo.contains("<xJust>Cliente desisti</xJust>"));
    EXPECT_EQ(count("select count(*) from venda"), 2);
    const QStringList listados = recnosListados();
    ASSERT_EQ(listados.size(), 1);
    EXPECT_EQ(lista->Danfe().fieldByName("autorizacao").asString(), DanfeCancelada);
    EXPECT_TRUE(lista->Danfe().fieldByName("numero").asString().startsWith("CV-"));
    EXPECT_TRUE(resposta.contains("retEnvEvento")) << resposta.toStdString();

    // Its row left pending, a query of the cancelled note records it cancelled: SEFAZ answers 101
    // and carries the note's authorisation protocol after it.
    db->exec("update danfe set autorizacao='Pendente Autorização'");
    lista->AbrirLista(MontarFiltroNFCe({}).Onde, {});
    clicar(lista->btnConsultar);
    EXPECT_TRUE(resposta.contains("<cStat>101</cStat>")) << resposta.toStdString();
    EXPECT_EQ(value("select group_concat(autorizacao) from danfe"), DanfeCancelada);
    EXPECT_EQ(lista->Danfe().fieldByName("autorizacao").asString(), DanfeCancelada);
}

// A movement with an earlier denied note and its authorised one: the note cancelled is the row the
// user chose and was asked about, at SEFAZ with its own key, never the movement's first row (the
// denied one, cancelled here without an event while the authorised note stays valid at SEFAZ).
TEST_F(ListaNfceTest, CancelamentoEDaLinhaEscolhidaNaoDaPrimeiraDoMovimento)
{
    vendaAutorizada();
    const QString chave = danfe("left(danfe,44)");
    const QString nota = danfe("notafiscal");
    const QString autorizada = recno("VN-00000001/a0");
    db->exec("update danfe set recno=recno+100");
    db->exec(
        "insert into danfe (recno,empresa,numero,notafiscal,cliente,autorizacao,tiponfcnfe,danfe,ambiente,"
        "xmlx) select 1,empresa,numero,'00000099',cliente,'Denegada',tiponfcnfe,'',ambiente,"
        "'<nfeProc>negada</nfeProc>' from danfe where recno=" +
        QString::number(autorizada.toInt() + 100));
    abrir();
    lista->AbrirLista(MontarFiltroNFCe({}).Onde, {});
    selecionar(QString::number(autorizada.toInt() + 100));
    clicar(lista->btnCancNF);
    lista->CkApagarNota->setChecked(true);
    lista->EdMotivoCancelamento->setPlainText("Cliente desistiu da compra");
    mensagens->answer("SIM");
    const auto antes = autoridade.Requisicoes().size();
    clicar(lista->CancelamentoSiga);
    EXPECT_TRUE(mensagens->saw("tem certeza que deseja cancelar a nota fiscal [ " + nota + " ]"));
    ASSERT_GT(autoridade.Requisicoes().size(), antes);
    EXPECT_TRUE(autoridade.Requisicoes().back().corpo.contains("<chNFe>" + chave + "</chNFe>"));
    EXPECT_TRUE(mensagens->saw("Cancelamento de nota fiscal realizada com sucesso !!!"));
    EXPECT_EQ(value("select autorizacao from danfe where recno=" + QString::number(autorizada.toInt() + 100)),
              DanfeCancelada);
}

// A movement with an earlier denied note (no XML kept) and its authorised one, the authorised row
// chosen: the reprint, the consultation and the e-mail act on that row, never on the movement's
// first (which gave "envie a Nota Fiscal", asked SEFAZ nothing and "primeiro envie a NFe").
TEST_F(ListaNfceTest, ReimpressaoConsultaEEmailSaoDaLinhaEscolhida)
{
    tabelas({"configgeral", "email"});
    comRecibo();
    vendaAutorizada();
    const QString chave = danfe("left(danfe,44)");
    const QString autorizada = QString::number(recno(Venda1).toInt() + 100);
    db->exec("update danfe set recno=recno+100");
    db->exec(
        "insert into danfe (recno,empresa,numero,notafiscal,cliente,autorizacao,tiponfcnfe,danfe,ambiente,"
        "xmlx) select 1,empresa,numero,'00000099',cliente,'Denegada',tiponfcnfe,'',ambiente,'' from danfe "
        "where recno=" +
        autorizada);
    abrir();
    lista->AbrirLista(MontarFiltroNFCe({}).Onde, {});

    selecionar(autorizada);
    previas->previas.clear();
    clicar(lista->btnImprimir);
    EXPECT_EQ(previas->previas.size(), 1u);
    EXPECT_FALSE(mensagens->saw("para imprimir envie a Nota Fiscal"));

    db->exec("update danfe set autorizacao='Pendente Autorização' where recno=" + autorizada);
    lista->AtualizarLista();
    selecionar(autorizada);
    const auto antes = autoridade.Requisicoes().size();
    clicar(lista->btnConsultar);
    EXPECT_GT(autoridade.Requisicoes().size(), antes);
    if (autoridade.Requisicoes().size() > antes) {
        EXPECT_TRUE(autoridade.Requisicoes().back().corpo.contains("<chNFe>" + chave + "</chNFe>"));
    }
    EXPECT_EQ(value("select autorizacao from danfe where recno=" + autorizada), DanfeAutorizado);
    EXPECT_EQ(value("select autorizacao from danfe where recno=1"), DanfeDenegada);

    smtp_teste::Certificados certificados;
    smtp_teste::ServidorSmtp servidor("starttls", certificados, "loja@exemplo.com.br");
    ASSERT_FALSE(servidor.porta.isEmpty());
    ScopedScriptedProgress progresso;
    contaDeEmail(servidor, certificados);
    lista->DestinatarioEmail = [](const ListaNFCe::LinhaSelecionada&) {
        return DestinatarioEmailNFCe{"bia@exemplo.com.br", "Bia", "01.027.058/0001-91"};
    };
    selecionar(autorizada);
    mensagens->shown.clear();
    clicar(lista->ImEmail);
    TInternetEnviarEmail::ArquivoAutoridadesPadrao.clear();
    EXPECT_FALSE(mensagens->saw("primeiro envie a NFe"));
    EXPECT_TRUE(mensagens->saw("e-mail enviado com sucesso!"));
    EXPECT_TRUE(servidor.estrutura().contains(chave + "-nfe.xml"));
}

// The same movement shape in contingency: the focused send checks and sends the offline row chosen,
// not the movement's first (denied) row, which refused it as "não está pendente".
TEST_F(ListaNfceTest, ContingenciaFocadaEDaLinhaEscolhida)
{
    comRecibo();
    autoridadeParada();
    DocumentoNFCe doc = venda(Venda1);
    PedidoEnvioNFCe envio;
    envio.Montar = montarExemplo;
    ASSERT_EQ(EnviarNFCe(doc, envio).Situacao, DanfeOffline);
    autoridadeDeVolta();
    const QString offline = QString::number(recno(Venda1).toInt() + 100);
    db->exec("update danfe set recno=recno+100");
    db->exec(
        "insert into danfe (recno,empresa,numero,notafiscal,cliente,autorizacao,tiponfcnfe,danfe,ambiente,"
        "xmlx) select 1,empresa,numero,'00000099',cliente,'Denegada',tiponfcnfe,'',ambiente,'' from danfe "
        "where recno=" +
        offline);
    mensagens->shown.clear();
    abrir();
    lista->AbrirLista(MontarFiltroNFCe({}).Onde, {});
    selecionar(offline);
    clicar(lista->DanfEnviaContingencia);
    mensagens->answer("SIM"); // the offline form switched to normal
    clicar(lista->ImgEnviarContigencia);
    EXPECT_FALSE(mensagens->saw("esta nota não está pendente de envio para Sefaz"));
    EXPECT_EQ(raizesRecebidas().count("enviNFe"), 1);
    EXPECT_EQ(value("select autorizacao from danfe where recno=" + offline), DanfeAutorizado);
    EXPECT_EQ(value("select autorizacao from danfe where recno=1"), DanfeDenegada);
}

// Cancelling with nothing listed: the cancel button says no note was found and opens no panel;
// the list filtered to nothing under an open panel: told to filter a movement, no question
// asked, nothing sent.
TEST_F(ListaNfceTest, CancelamentoSemLinhaNaListaPedeUmMovimento)
{
    vendaAutorizada();
    abrir();
    lista->AbrirLista("danfe.numero='NENHUM'", {});
    clicar(lista->btnCancNF);
    EXPECT_TRUE(mensagens->saw("não foi encontrado um danfe válido para o número ["));
    EXPECT_TRUE(mensagens->saw("], não é impossível prosseguir!"));
    EXPECT_FALSE(lista->PnCancelamento->isVisible());
    lista->AbrirLista(MontarFiltroNFCe({}).Onde, {});
    clicar(lista->btnCancNF);
    ASSERT_TRUE(lista->PnCancelamento->isVisible());
    clicar(lista->CkManterNota);
    lista->EdMotivoCancelamento->setPlainText("Cliente desistiu da compra");
    lista->AbrirLista("danfe.numero='NENHUM'", {});
    const auto antes = autoridade.Requisicoes().size();
    clicar(lista->CancelamentoSiga);
    EXPECT_TRUE(mensagens->saw("Filtre um movimento válido para continuar!"))
        << (mensagens->shown.empty() ? std::string() : mensagens->last().text.toStdString());
    EXPECT_FALSE(mensagens->saw("tem certeza que deseja cancelar"));
    EXPECT_EQ(autoridade.Requisicoes().size(), antes);
    EXPECT_EQ(danfe("autorizacao"), DanfeAutorizado);
}

// --- Voiding -----------------------------------------------------------------------------------

TEST_F(ListaNfceTest, PainelDeInutilizacao)
{
    vendaAutorizada();
    abrir();
    lista->AbrirDocumento("LOJA", Venda1);
    clicar(lista->btnInutilizar);
    ASSERT_TRUE(lista->PnInutiliza->isVisible());
    EXPECT_EQ(lista->EdInutilizaModelo->text(), "65");
    EXPECT_EQ(lista->EdInutilizaSerie->text(), "1");
    lista->MeInutilizaMotivo->setPlainText(QString(14, 'a'));
    EXPECT_EQ(lista->Lbcaracteres->text(),
              "Caracteres digitados: 14, Não atingiu o mínimo obrigatório de 15");
    lista->MeInutilizaMotivo->setPlainText("Numeracao pulada por falha");
    EXPECT_EQ(lista->Lbcaracteres->text(), "Caracteres digitados: 26, mínimo obrigatório já foi atingindo");

    // A four-digit year: told, the year focused, nothing sent.
    lista->EdInutilizaAno->setText("2026");
    lista->EdInutilizaInicio->setText("900");
    lista->EdInutilizaFim->setText("901");
    lista->EdInutilizaInicio->setFocus();
    clicar(lista->ImSigaInutilizar);
    EXPECT_TRUE(mensagens->saw(", o ano deve ter apenas 2 dígitos"));
    EXPECT_EQ(lista->focusWidget(), lista->EdInutilizaAno);
    EXPECT_TRUE(lista->PnInutiliza->isVisible());

    lista->EdInutilizaAno->setText("26");
    clicar(lista->ImSigaInutilizar);
    EXPECT_FALSE(lista->PnInutiliza->isVisible());
    EXPECT_EQ(autoridade.Requisicoes().back().raiz, "inutNFe");
    EXPECT_EQ(count("select count(*) from danfe where autorizacao='Inutilizada'"), 1);
    EXPECT_TRUE(lista->UltimaResposta().contains("retInutNFe"));
    // The fields keep what they held for the next range.
    clicar(lista->btnInutilizar);
    EXPECT_EQ(lista->EdInutilizaInicio->text(), "900");
    clicar(lista->InutilizarSaida);
    EXPECT_FALSE(lista->PnInutiliza->isVisible());
}

// --- Speed -------------------------------------------------------------------------------------

TEST_F(ListaNfceTest, DISABLED_ListaDeDezMilLinhasPeloFiltro)
{
    // 10,000 NFC-e rows, each with its sale.
    InsercaoEmLotes vendas("insert into venda (empresa,numero,data,emissao,natureza,tiponota) values ",
                           InsercaoEmLotes::SeFalhar::Desistir);
    InsercaoEmLotes notas("insert into danfe (empresa,numero,notafiscal,cliente,autorizacao,tiponfcnfe,danfe,"
                          "ambiente,xmlx) values ",
                          InsercaoEmLotes::SeFalhar::Desistir);
    const QString xml = "'" + QString(4000, 'x') + "'";
    for (int i = 1; i <= 10000; ++i) {
        const QString numero = QString("VN-%1/a0").arg(i, 8, 10, QChar('0'));
        vendas.adicionar("('LOJA','" + numero + "','2026-03-10','2026-03-10 10:00:00','5102','E')");
        notas.adicionar("('LOJA','" + numero + "','" + QString("%1").arg(i, 8, 10, QChar('0')) +
                        "','CLIENTE " + QString::number(i) + "','Autorizado','NFC','" + QString(44, '3') +
                        "-nfe','Homologação'," + xml + ")");
    }
    vendas.gravar();
    notas.gravar();
    ASSERT_EQ(count("select count(*) from danfe"), 10000);
    abrir();
    const CondicaoFiltroNFCe filtro =
        MontarFiltroNFCe({.EmissaoInicio = "10/03/2026", .EmissaoFim = "10/03/2026", .Status = "Autori"});
    ASSERT_TRUE(filtro.Valida);
    const QString sql = SqlListaNFCe(filtro.Onde);
    auto mediana = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::vector<double> listaMs, selectMs, paginaMs;
    for (int vez = 0; vez < 7; ++vez) {
        // The list: the filter applied and its first rows painted, calculated fields and all.
        QElapsedTimer t;
        t.start();
        lista->AbrirLista(filtro.Onde, filtro.Descricao);
        lista->DbgNFE->viewport()->repaint();
        listaMs.push_back(t.nsecsElapsed() / 1e6);
        EXPECT_EQ(lista->DbgNFE->model()->rowCount(), 10000);
        // The bare select of the same rows, read whole.
        t.restart();
        const ResultSet r = QvDbGlobal().Rede.query(sql);
        selectMs.push_back(t.nsecsElapsed() / 1e6);
        EXPECT_EQ(r.rows.size(), 10000u);
        // And of the first page alone, the rows the list shows first.
        t.restart();
        const ResultSet p =
            QvDbGlobal().Rede.query(SqlListaNFCe(filtro.Onde, "order by danfe.recno limit 200"));
        paginaMs.push_back(t.nsecsElapsed() / 1e6);
        EXPECT_EQ(p.rows.size(), 200u);
    }
    const double l = mediana(listaMs), s = mediana(selectMs);
    std::printf("lista de 10000 NFC-e pelo filtro, primeiras linhas: mediana %.1f ms\n", l);
    std::printf("select simples das mesmas linhas: mediana %.1f ms\n", s);
    std::printf("select simples da primeira página (200 linhas): mediana %.1f ms\n", mediana(paginaMs));
    std::printf("razão lista / select: %.2f (alvo: <= 2, e a lista <= 200 ms)\n", l / s);
}
