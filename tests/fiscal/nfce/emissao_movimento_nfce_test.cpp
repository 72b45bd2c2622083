// The checks before an NFC-e and the cash desk's NFC-e of a posted movement, handed to the real
// NFC-e form registered under its class name, which builds, signs and sends it to the authority
// stand-in at once under the floating notice naming the movement.
#include "gerar_nfce_fixture.h"

#include "core/business/vendedor_padrao.h"
#include "core/services/janelas_registradas.h"
#include "core/services/notas_fiscais_registradas.h"
#include "core/session/variaveis_estado.h"
#include "fiscal/nfce/issuing/contexto_nfce.h"
#include "fiscal/nfce/issuing/validacao_nfce.h"
#include "fiscal/nfce/ui/emissao_movimento_nfce.h"
#include "fiscal/nfce/ui/form_nfce.h"
#include "platform/sql/fault_injection.h"
#include "platform/ui/progress_service.h"

#include <QWidget>

namespace {

const QString Venda = QStringLiteral("VN-00000001/a0");

class EmissaoMovimentoNfceTest : public GerarNfceTest
{
protected:
    void SetUp() override
    {
        GerarNfceTest::SetUp();
        if (IsSkipped())
            return;
        // The form's receipt is shown in the recorded preview.
        auto dialogos = std::make_unique<PreviasNfce>();
        previasForm = dialogos.get();
        report::InstallReportDialogs(std::move(dialogos));
        RegistrarJanelasNFCe({});
        // The software house's responsible technician of the state, as the maker's file gives it:
        // the form reads it when it sets the component up.
        QDir().mkpath(PastaSistema + "/schemas/idcsrt");
        QFile csrt(PastaSistema + "/schemas/idcsrt/listaestados.ini");
        ASSERT_TRUE(csrt.open(QIODevice::WriteOnly));
        csrt.write("[SP]\nidcsrt=7\ncsrt=G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO\nusarhashmod65=1\n");
    }
    void TearDown() override
    {
        LimparNotasFiscaisRegistradas();
        LimparJanelasRegistradas();
        report::InstallReportDialogs(nullptr);
        GerarNfceTest::TearDown();
    }
    // Where the floating notice stood among the progress reports: the index of its opening and
    // of its closing (-1 when absent).
    static std::pair<int, int> aviso(const ScriptedProgress& p, const QString& texto)
    {
        int abre = -1, fecha = -1;
        for (int i = 0; i < int(p.reports.size()); ++i) {
            const auto& r = p.reports[i];
            if (r.kind != "alert")
                continue;
            if (r.text == texto && abre < 0)
                abre = i;
            else if (r.text.isEmpty() && abre >= 0 && fecha < 0)
                fecha = i;
        }
        return {abre, fecha};
    }
    PreviasNfce* previasForm = nullptr;
    // The progress and the floating notice the cases read back.
    ScopedScriptedProgress progresso;
};

} // namespace

TEST_F(EmissaoMovimentoNfceTest, ProblemasDaEmpresaEDoMovimentoNumaLista)
{
    vendaPaga(Venda);
    EXPECT_EQ(ProblemasEmissaoNFCe("LOJA", Venda), "");
    EXPECT_TRUE(ValidarEmpresaNFCe("LOJA", Venda, true));
    EXPECT_EQ(mensagens->count(), 0);

    struct Caso
    {
        const char* nome;
        QString sql, desfaz;
        QString problema;
    } casos[] = {
        {"regime normal item in a Simples shop", "update configfiscal set crt='1'",
         "update configfiscal set crt='3'", "O código CST[000] é para regime normal no item [3001]"},
        {"a discount on the total", "update venda set descontototal=1", "update venda set descontototal=0",
         "A NFCe não comtempla desconto no total!"},
        {"an entry CFOP", "update venda set natureza='1102'", "update venda set natureza='5102'",
         "foi definida errada [1102]"},
        {"an NCM of 10 digits", "update estoque set ncm='3004909912' where codigo='3001'",
         "update estoque set ncm='30049099'", "diferente do tamanho permitido que é 2, 8 ou 9)"},
        {"no NCM", "update estoque set ncm='' where codigo='3001'", "update estoque set ncm='30049099'",
         "sem o código NCM/NBS"},
        {"a CEST of 6", "update estoque set cest='123456' where codigo='3002'",
         "update estoque set cest=null", "diferente do tamanho 7"},
        {"Brazil under another code", "update pais set codigo='105'", "update pais set codigo='01058'",
         "e está preenchido [105]"},
        {"no CSC", "update empresa set NfceCSC=''",
         "update empresa set NfceCSC='0123456789ABCDEF0123456789ABCDEF'",
         "O campo CSC NFCe não está preenchido"},
    };
    for (const Caso& c : casos) {
        db->exec(c.sql);
        const QString lista = ProblemasEmissaoNFCe("LOJA", Venda);
        db->exec(c.desfaz);
        EXPECT_TRUE(lista.contains(c.problema)) << c.nome << ": " << lista.toStdString();
        EXPECT_TRUE(lista.endsWith("\r\n")) << c.nome;
        EXPECT_EQ(ProblemasEmissaoNFCe("LOJA", Venda), "") << c.nome << " undone";
    }
    // A number of another kind checks the company and settings only.
    db->exec("update venda set descontototal=1");
    EXPECT_EQ(ProblemasEmissaoNFCe("LOJA", "OR-00000001/a0"), "");
    EXPECT_FALSE(ValidarEmpresaNFCe("LOJA", Venda, true));
    EXPECT_EQ(mensagens->last().title, "Dados Incorretos!");
    db->exec("delete from configfiscal");
    EXPECT_TRUE(
        ProblemasEmissaoNFCe("LOJA", Venda).contains("O sistema não foi configurado para emissão de nota"));
}

// Before a sale, what its NFC-e lacks is named all at once: the company's settings, its
// certificate, and each product's NCM and PIS/COFINS codes, each product once.
TEST_F(EmissaoMovimentoNfceTest, PendenciasDaVendaTodasDeUmaVez)
{
    vendaPaga(Venda);
    const QStringList itens{"3001", "3002", "3001"};
    EXPECT_EQ(PendenciasNFCeVenda("LOJA", itens), QStringList{});

    db->exec("update empresa set NfceCSC='',NfceToken=''");
    db->exec("update configfiscal set caminho='',arquivo=null,serial=''");
    db->exec("update estoque set ncm='' where codigo='3001'");
    db->exec("update estoque set ncm='300490' where codigo='3002'");
    db->exec("update configgeral set cstpis='',cstcofins=''");
    db->exec("update estoque set piscst='',cofcst=''");
    const QStringList falta = PendenciasNFCeVenda("LOJA", itens);
    const QStringList esperadas = {
        "O campo ID CSC NFCe não está preenchido na tabela da empresa[LOJA] !!!",
        "O campo CSC NFCe não está preenchido na tabela de empresa[LOJA] !!!",
        "O certificado digital da empresa[LOJA] não foi informado na configuração da NFCe !!!",
        "O item [LOJA 3001] está sem o código NCM/NBS no cadastro de estoque, deve ser preenchido !!!",
        "O ítem [LOJA 3002] está com o código NCM/NBS no cadastro de estoque diferente do tamanho",
        "O código CST do pis para o item [3001]",
        "O código CST do Cofins para o item [3002]",
    };
    for (const QString& e : esperadas)
        EXPECT_TRUE(
            std::any_of(falta.begin(), falta.end(), [&e](const QString& l) { return l.startsWith(e); }))
            << e.toStdString() << "\n"
            << falta.join("\n").toStdString();
    EXPECT_EQ(falta.filter("[3001]").size(), 2) << "each product once";
    // Without codes, the company's alone.
    EXPECT_TRUE(PendenciasNFCeVenda("LOJA", {}).filter("item").isEmpty());
    EXPECT_EQ(mensagens->count(), 0);
}

// The cash desk's prompt: the movement goes to the real NFC-e form, which builds, signs and sends
// its note at once under the floating notice naming the movement; the authority authorises it,
// the receipt prints, and the cash desk comes back.
TEST_F(EmissaoMovimentoNfceTest, CaixaEmiteAtravesDoFormularioSobOAviso)
{
    QWidget caixa;
    caixa.setObjectName("TCxNotaFiscal");
    caixa.show();
    vendaPaga(Venda);
    ASSERT_TRUE(EmitirNFCeMovimento(Venda, "LOJA", "venda", &caixa, true));
    for (const auto& m : mensagens->shown)
        ADD_FAILURE() << m.text.toStdString();
    EXPECT_EQ(danfe("autorizacao"), "Autorizado");
    ASSERT_EQ(notasEnviadas().size(), 1);
    EXPECT_EQ(value("select nf from venda"), "000501");
    EXPECT_TRUE(notasEnviadas()[0].contains("<nNF>501</nNF>"));
    EXPECT_EQ(previasForm->previas.size(), 1u);
    EXPECT_FALSE(caixa.windowState() & Qt::WindowMinimized);

    // The notice opened before the send's own progress and closed after it.
    const auto [abre, fecha] = aviso(*progresso.operator->(), "Gerando NFCe movimento de número: " + Venda);
    ASSERT_GE(abre, 0);
    ASSERT_GT(fecha, abre);
    int gerando = -1;
    for (int i = 0; i < int(progresso->reports.size()); ++i)
        if (progresso->reports[i].kind == "show" && progresso->reports[i].text.contains("Gerando NFCe..."))
            gerando = i;
    EXPECT_GT(gerando, abre);
    EXPECT_LT(gerando, fecha);
    EXPECT_EQ(progresso->reports[abre].number, 0) << "kept until closed";
}

// SEFAZ out of reach: the form issues the movement offline, prints both copies, and the notice
// still closes.
TEST_F(EmissaoMovimentoNfceTest, CaixaSemSefazEmiteOfflineEFechaOAviso)
{
    vendaPaga(Venda);
    autoridadeParada();
    ASSERT_TRUE(EmitirNFCeMovimento(Venda, "LOJA", "venda"));
    autoridadeDeVolta();
    EXPECT_EQ(danfe("autorizacao"), DanfeOffline);
    EXPECT_EQ(previasForm->previas.size(), 2u);
    const auto [abre, fecha] = aviso(*progresso.operator->(), "Gerando NFCe movimento de número: " + Venda);
    EXPECT_GE(abre, 0);
    EXPECT_GT(fecha, abre);
}

// A movement without its note number takes the one of the fiscal document already recorded for
// it (six digits on the movement) before the form loads and issues it under that number.
TEST_F(EmissaoMovimentoNfceTest, NumeroDoDocumentoGravadoVoltaAoMovimento)
{
    vendaPaga(Venda);
    db->exec("insert into danfe (empresa,numero,notafiscal,tiponfcnfe,autorizacao) values ('LOJA','" + Venda +
             "','00000123','NFC','pendente')");
    ASSERT_TRUE(EmitirNFCeMovimento(Venda, "LOJA", "venda"));
    EXPECT_EQ(value("select nf from venda"), "000123");
    // The form issued that number: no other was taken from the counter.
    ASSERT_EQ(notasEnviadas().size(), 1);
    EXPECT_TRUE(notasEnviadas()[0].contains("<nNF>123</nNF>"));
    EXPECT_EQ(danfe("autorizacao"), "Autorizado");
    EXPECT_EQ(value("select NumNotaFiscalConsumidorEletronica from contador"), "500");
}

// The server refusing the movement's number written back stops nothing: the statement is
// logged, and the form's loading writes the recorded note's number on the movement before it
// issues the note under it.
TEST_F(EmissaoMovimentoNfceTest, NumeroRecusadoPeloServidorNaoImpedeANota)
{
    vendaPaga(Venda);
    db->exec("insert into danfe (empresa,numero,notafiscal,tiponfcnfe,autorizacao) values ('LOJA','" + Venda +
             "','00000123','NFC','pendente')");
    FaultInjection::add({.sqlContains = "update venda set nf='000123' where recno=",
                         .message = "Erro de teste",
                         .errorNumber = 1105});
    ASSERT_TRUE(EmitirNFCeMovimento(Venda, "LOJA", "venda"));
    EXPECT_EQ(FaultInjection::pending(), 0);
    EXPECT_EQ(value("select nf from venda"), "000123");
    ASSERT_EQ(notasEnviadas().size(), 1);
    EXPECT_TRUE(notasEnviadas()[0].contains("<nNF>123</nNF>"));
    EXPECT_EQ(danfe("autorizacao"), "Autorizado");
}

// The recorded number goes back to the movement it was read from, whatever its number begins
// with: a service order the cash desk names "DAV-" (read from `os`) and a sale whose number
// begins with "OS" without the hyphen (read from `venda`). The row of the other table under the
// same recno keeps its own number.
TEST_F(EmissaoMovimentoNfceTest, NumeroDoDocumentoVoltaATabelaDoMovimento)
{
    // Only the number's way back is looked at here: no form takes the movement afterwards.
    RegistrarNotaFiscal("TNotaFiscalEletronicaConsumidor", {});
    struct Caso
    {
        const char *numero, *tabela, *outra;
    };
    for (const Caso& c : {Caso{"DAV-00000001", "os", "venda"}, Caso{"OSX00000001", "venda", "os"}}) {
        SCOPED_TRACE(c.numero);
        for (const char* t : {"venda", "os", "danfe"})
            db->exec(QString("delete from ") + t);
        db->exec(QString("insert into %1 (recno,empresa,numero,nf) values (7,'LOJA','%2','')")
                     .arg(c.tabela, c.numero));
        db->exec(QString("insert into %1 (recno,empresa,numero,nf) values (7,'LOJA','OUTRO','000777')")
                     .arg(c.outra));
        db->exec(QString("insert into danfe (empresa,numero,notafiscal,tiponfcnfe,autorizacao) values "
                         "('LOJA','%1','00000123','NFC','pendente')")
                     .arg(c.numero));
        EmitirNFCeMovimento(c.numero, "LOJA", c.tabela);
        EXPECT_EQ(value(QString("select nf from %1 where recno=7").arg(c.tabela)), QString("000123"));
        EXPECT_EQ(value(QString("select nf from %1 where recno=7").arg(c.outra)), QString("000777"));
    }
}

// Nothing issued: the cash desk minimised for the form gets its window back with the message.
TEST_F(EmissaoMovimentoNfceTest, ChecagemRecusadaOuFormularioAusente)
{
    QWidget caixa;
    caixa.setObjectName("TCxNotaFiscal");
    caixa.show();
    vendaPaga(Venda);
    db->exec("update empresa set NfceCSC=''");
    EXPECT_FALSE(EmitirNFCeMovimento(Venda, "LOJA", "venda", &caixa, true));
    EXPECT_TRUE(autoridade.Requisicoes().empty());
    EXPECT_TRUE(mensagens->saw("O campo CSC NFCe não está preenchido"));
    EXPECT_FALSE(caixa.windowState() & Qt::WindowMinimized);

    db->exec("update empresa set NfceCSC='0123456789ABCDEF0123456789ABCDEF'");
    RegistrarNotaFiscal("TNotaFiscalEletronicaConsumidor", {});
    mensagens->shown.clear();
    EXPECT_FALSE(EmitirNFCeMovimento(Venda, "LOJA", "venda", &caixa, true));
    EXPECT_TRUE(mensagens->saw("(NFC-e)"));
    EXPECT_FALSE(caixa.windowState() & Qt::WindowMinimized);
}

TEST_F(EmissaoMovimentoNfceTest, ErroDeItemExplicaOGtin)
{
    AvisarErroItemNFCe("3001", "Rejeicao: cEAN invalido");
    EXPECT_TRUE(mensagens->last().text.contains("890-Rejeicao: Para resolver"));
    AvisarErroItemNFCe("3002", "Rejeicao: NCM inexistente");
    EXPECT_TRUE(mensagens->last().text.endsWith("Rejeicao: NCM inexistente"));
    EXPECT_EQ(mensagens->last().title, "Importante");
    QString resultado = "x";
    ValidarPagamentoSefaz("select 1", "DINHEIRO", resultado);
    EXPECT_TRUE(resultado.isEmpty());
}

// The consumer the cash desk's prompt leaves on this machine's checkout record (the CPF and the
// name typed, or the document's customer when no CPF was given) is the recipient of the note the
// cash desk then issues: the name typed replaces the registry's, the CPF reaches the XML. The
// name is read from the note as built: the homologation environment writes its fixed text instead.
TEST_F(EmissaoMovimentoNfceTest, ConsumidorDoPromptDoCaixaEODestinatarioDaNota)
{
    tabelas({"cfbalcaoa0"});
    const QString edicao = EstadoVariaveis().SistemaAtivo;
    EstadoVariaveis().SistemaAtivo = "Zefra";
    struct Caso
    {
        const char* numero;
        const char* clienteVenda; // JOAO is in the registry, CONSUMIDOR is not
        const char* cpfDigitado;  // empty: no CPF given at the prompt
        const char* nomeDigitado;
        const char* cpfNota;
        const char* nomeNota;
    };
    const Caso casos[] = {
        {"VN-00000001/a0", "JOAO", "39053344705", "MARIA SOUZA", "39053344705", "MARIA SOUZA"},
        {"VN-00000002/a0", "CONSUMIDOR", "39053344705", "MARIA SOUZA", "39053344705", "MARIA SOUZA"},
        {"VN-00000003/a0", "JOAO", "", "JOAO", "11144477735", "Joao da Silva"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        vendaPaga(c.numero);
        db->exec(QString("update venda set cliente='%1' where numero='%2'").arg(c.clienteVenda, c.numero));
        db->exec(
            QString("update recpag set cliente='%1' where documento='%2'").arg(c.clienteVenda, c.numero));
        db->exec("delete from cfbalcaoa0");
        db->exec(QString("insert into cfbalcaoa0 (cliente,cpf) values ('%1','%2')")
                     .arg(c.nomeDigitado, c.cpfDigitado));
        ClienteAtual = c.nomeDigitado;
        const qsizetype antes = notasEnviadas().size();
        ASSERT_TRUE(EmitirNFCeMovimento(c.numero, "LOJA", "venda"));
        for (const auto& m : mensagens->shown)
            ADD_FAILURE() << m.text.toStdString();
        mensagens->shown.clear();
        const QStringList notas = notasEnviadas();
        ASSERT_EQ(notas.size(), antes + 1);
        const QString dest = ExtrairEntreTags(notas.last(), "<dest>", "</dest>");
        EXPECT_TRUE(dest.startsWith(QString("<CPF>") + c.cpfNota + "</CPF>")) << dest.toStdString();
        // Each send starts its list with the note it builds.
        ASSERT_GT(ComponenteNFCe().NotasFiscais.Count(), 0);
        EXPECT_EQ(ComponenteNFCe().NotasFiscais[0].NFe.Dest.xNome, std::string(c.nomeNota));
    }
    EstadoVariaveis().SistemaAtivo = edicao;
    ClienteAtual.clear();
}
