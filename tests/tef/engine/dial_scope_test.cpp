/*
 * Checks how the Scope Getcard gateway announces its capabilities, fills a response from answer
 * lines and writes a cancellation request. The response tests load raw lines into Conteudo and
 * call ConteudoToProperty, then compare the fields; an option that steers the reading has to be
 * set before that call. The capability and request tests go through the TZEDiTEFD component
 * instead, the last one with a simulator that answers and keeps what it received.
 */
#include "platform/sql/clock.h"
#include "simulador.h"
#include "tef/engine/tef_dial_scope.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(DialScopeGetcardTef, CapacidadesAnunciadas)
{
    struct Caso
    {
        bool autoPagamento, saque, desconto, viasDiferenciadas, reduzida;
        int capacidade;
    };
    // The first two rows differ only in viasDiferenciadas and give 29 and 5, so switching it off
    // takes away 24 even though the reduced copy stays on. With automatic payment on, withdrawal
    // alone gives 1 and discount alone 2, but both together give 0, not 3.
    const Caso casos[] = {{false, true, false, true, true, 29},
                          {false, true, false, false, true, 5},
                          {true, true, true, true, false, 0},
                          {true, true, false, true, false, 1},
                          {true, false, true, true, false, 2}};
    for (const Caso& c : casos) {
        TZEDiTEFD tef;
        tef.SetAutoEfetuarPagamento(c.autoPagamento);
        tef.SuportaSaque = c.saque;
        tef.SuportaDesconto = c.desconto;
        tef.ImprimirViaClienteReduzida = c.reduzida;
        // The reference matters: the option must be set on the gateway the component holds, not on
        // a copy. The cast is unchecked, so constant and class must name the same gateway.
        auto& gp = static_cast<TZEDiTEFDDialScopeGetcard&>(tef.TEF(gpTefDialScopeGetcard));
        gp.SuportaViasDiferenciadas = c.viasDiferenciadas;
        EXPECT_EQ(gp.Capacidades(), c.capacidade) << c.capacidade;
    }
}

TEST(DialScopeGetcardTef, ViasDaRespostaPropria)
{
    struct Caso
    {
        const char* nome;
        QString linhas;
        bool reduzida;
        QStringList via1, via2;
    };
    // One general receipt line, which the gateway's own 713 and 715 lines replace; it serves for
    // both copies only when none of them come.
    const QString base = "000-000 = CRT\n001-000 = 1\n009-000 = 0\n028-000 = 1\n029-001 = \"GERAL\"\n";
    // Of the blanks after the equals sign only the first belongs to the separator: four before
    // TOTAL leave three in the receipt, which keeps its alignment.
    const Caso casos[] = {
        {"so estabelecimento",
         base + "737-000 = 2\n714-000 = 2\n715-001 = \"L1\"\n715-002 = \"L2\"",
         false,
         {},
         {"L1", "L2"}},
        {"cliente reduzida vazia usa a completa",
         base + "737-000 = 1\n710-000 = 0\n712-000 = 3\n713-001 = A\n713-002 = B\n713-003 = C",
         true,
         {"A", "B", "C"},
         {}},
        {"sem linhas proprias fica o geral", base, false, {"GERAL"}, {"GERAL"}},
        {"brancos de alinhamento ficam",
         base + "737-000 = 3\n714-000 = 1\n715-001 =    TOTAL\n712-000 = 1\n713-001 =   VIA CLIENTE",
         false,
         {"  VIA CLIENTE"},
         {"   TOTAL"}},
    };
    for (const Caso& c : casos) {
        TZEDiTEFDRespScopeGetcard r;
        r.ViaClienteReduzida = c.reduzida;
        r.Conteudo.SetTexto(c.linhas);
        r.ConteudoToProperty();
        EXPECT_EQ(r.ImagemComprovante1aVia, c.via1) << c.nome;
        EXPECT_EQ(r.ImagemComprovante2aVia, c.via2) << c.nome;
        EXPECT_EQ(r.QtdLinhasComprovante, std::max(c.via1.size(), c.via2.size())) << c.nome;
    }
}

// Lines 715-017 and 715-018 name the cardholder and the card's digits only beyond the
// establishment's copy that 714-000 counts: within it they are lines of that copy, which must
// reach neither the card group of the fiscal documents nor the BIN.
TEST(DialScopeGetcardTef, LinhasDaViaDaLojaNaoSaoDadosDoCartao)
{
    struct Caso
    {
        const char* nome;
        int linhasLoja; // 714-000; 0 leaves it out
        const char* dono;
        const char* bin;
        const char* finais;
    };
    const Caso casos[] = {
        {"via da loja de 18 linhas", 18, "", "", ""},
        {"via da loja de 17 linhas", 17, "", "411111", "1234"},
        {"via da loja curta", 2, "MARIA SILVA", "411111", "1234"},
        {"sem via da loja", 0, "MARIA SILVA", "411111", "1234"},
    };
    for (const Caso& c : casos) {
        QString linhas = "000-000 = CRT\n001-000 = 1\n009-000 = 0\n737-000 = 2\n";
        if (c.linhasLoja > 0)
            linhas += "714-000 = " + QString::number(c.linhasLoja) + "\n";
        for (int i = 1; i <= std::max(c.linhasLoja, 16); ++i)
            linhas += QString("715-%1 = \"LINHA %2\"\n").arg(i, 3, 10, QChar('0')).arg(i);
        // Added only where the loop did not already write this key as a receipt line; the same
        // holds for 715-018 below.
        if (c.linhasLoja < 17)
            linhas += "715-017 = MARIA SILVA\n";
        if (c.linhasLoja < 18)
            linhas += "715-018 = 411111X1234\n";
        TZEDiTEFDRespScopeGetcard r;
        r.Conteudo.SetTexto(linhas);
        r.ConteudoToProperty();
        EXPECT_EQ(r.NFCeSAT.DonoCartao, c.dono) << c.nome;
        EXPECT_EQ(r.BIN, c.bin) << c.nome;
        EXPECT_EQ(r.NFCeSAT.UltimosQuatroDigitos, c.finais) << c.nome;
        EXPECT_EQ(r.ImagemComprovante2aVia.size(), c.linhasLoja > 0 ? c.linhasLoja : 0) << c.nome;
        if (c.linhasLoja >= 17) {
            // Index 16 is the seventeenth line; value() gives an empty string on a shorter list,
            // so a lost line fails the comparison instead of reading out of bounds.
            EXPECT_EQ(r.ImagemComprovante2aVia.value(16), "LINHA 17") << c.nome;
        }
    }
}

// The gateway's own amount lines land in their fields and leave the transaction's amount as
// the answer gave it.
TEST(DialScopeGetcardTef, ValoresDaRespostaPropria)
{
    struct Caso
    {
        const char* linha;
        // A pointer to member lets one loop read a different amount field for each row.
        double TZEDiTEFResp::*campo;
        double valor;
    };
    // The digits count as cents even with a point among them: 1.234 is 1234 cents, so 12.34.
    const Caso casos[] = {{"707-000 = 5000", &TZEDiTEFResp::ValorOriginal, 50},
                          {"708-000 = 1000", &TZEDiTEFResp::Saque, 10},
                          {"709-000 = 250", &TZEDiTEFResp::Desconto, 2.5},
                          {"727-000 = 1.234", &TZEDiTEFResp::TaxaServico, 12.34}};
    for (const Caso& c : casos) {
        TZEDiTEFDRespScopeGetcard r;
        r.Conteudo.SetTexto(QString("000-000 = CRT\n001-000 = 1\n003-000 = 8990\n009-000 = 0\n") + c.linha);
        r.ConteudoToProperty();
        EXPECT_DOUBLE_EQ(r.*c.campo, c.valor) << c.linha;
        EXPECT_DOUBLE_EQ(r.ValorTotal, 89.90) << c.linha;
    }
}

// Every request identifies the application; a cancellation with its date carries line 717.
TEST(DialScopeGetcardTef, IdentificacaoEDataNaRequisicao)
{
    // Declared first so that it is destroyed last, after the simulator and the component that were
    // given paths inside it.
    QTemporaryDir pasta;
    ScopedClockMode relogio;
    SimuladorTef simulador(pasta.path());
    TZEDiTEFD tef;
    tef.SetPathBackup(pasta.filePath("backup"));
    tef.SetEsperaSleep(10);
    tef.Identificacao.NomeAplicacao = "Zefra";
    tef.Identificacao.SoftwareHouse = "Nivaro";
    CaixaTeste caixa(tef);
    caixa.estado = "L";
    simulador.Configurar(tef.TEF(gpTefDialScopeGetcard));
    simulador.Iniciar("aprovada,aprovada");
    tef.Inicializar(gpTefDialScopeGetcard);
    EXPECT_TRUE(tef.CNC("VISA", "100001", QDateTime(QDate(2026, 12, 14), QTime(10, 20, 30)), 25.9));
    // With no CNC request received this is an empty string, and the checks below fail one by one.
    const QString cnc = simulador.Recebidas().filter("000-000 = CNC").value(0);
    for (const char* linha :
         {"717-000 = 261214102030", "733-000 = 210", "735-000 = Zefra", "716-000 = Nivaro", "706-000 = 15"})
        EXPECT_TRUE(cnc.contains(linha)) << linha;
    simulador.Parar();
}
