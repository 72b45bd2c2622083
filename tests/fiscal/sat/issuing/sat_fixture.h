#pragma once

#include "core/config/settings.h"
#include "core/session/globais.h"
#include "core/session/variaveis_estado.h"
#include "fiscal/dfe/ini_file.h"
#include "fiscal/dfe/senha_protegida.h"
#include "fiscal/sat/device/sat_modelo.h"
#include "fiscal/sat/issuing/config_sat.h"
#include "fiscal/sat/issuing/emissao_sat.h"
#include "support/zefra_test.h"

#include <QDir>
#include <QTemporaryDir>
#include <dlfcn.h>
#include <string>

// The tests' SAT device: the emulator library the engine loads by path, opened here too so its
// control function can switch it into refusing.
class DispositivoSatTeste
{
public:
    DispositivoSatTeste() : handle_(dlopen(ZEFRA_TESTE_SAT, RTLD_NOW | RTLD_LOCAL))
    {
        if (handle_) {
            configurar_ = reinterpret_cast<void (*)(const char*, const char*)>(dlsym(handle_, "EmuladorSatConfigurar"));
            ultima_ = reinterpret_cast<const char* (*)()>(dlsym(handle_, "EmuladorSatUltimaChamada"));
        }
        Configurar("reiniciar", "");
    }
    ~DispositivoSatTeste()
    {
        Configurar("reiniciar", "");
        if (handle_)
            dlclose(handle_);
    }
    DispositivoSatTeste(const DispositivoSatTeste&) = delete;
    DispositivoSatTeste& operator=(const DispositivoSatTeste&) = delete;
    // A reply let go ("liberar", "reiniciar") is waited for: the calls that gave up at their limit
    // are joined, so a caller's thread that reached the device late has done its work before the
    // test looks at the device or sends again.
    void Configurar(const char* chave, const std::string& valor)
    {
        if (!configurar_)
            return;
        // A device restarted loses what a late caller brings it only once that caller is done.
        const std::string_view k(chave);
        if (k == "liberar" || k == "reiniciar") {
            configurar_("liberar", "");
            TZEDiSATDinamico::EncerrarChamadasDeixadas(std::chrono::seconds(30));
        }
        if (k != "liberar")
            configurar_(chave, valor.c_str());
    }
    // The device's last call: its name and arguments, "|"-separated.
    QString UltimaChamada() const { return ultima_ ? QString::fromUtf8(ultima_()) : QString(); }

private:
    void* handle_ = nullptr;
    void (*configurar_)(const char*, const char*) = nullptr;
    const char* (*ultima_)() = nullptr;
};

// The company LOJA (São Paulo, the emulator's issuer) with its products, customer and payment
// forms, the installation in a folder of its own holding the SAT settings file.
class SatTest : public ZefraTest
{
protected:
    bool usaModelo() const override { return true; }
    void SetUp() override
    {
        ZefraTest::SetUp();
        if (IsSkipped())
            return;
        const QStringList t{"empresa", "estoque", "venda", "vendadet", "cliente", "recpag", "formapag",
                            "configgeral", "danfecfe", "os", "osdet", "caixa"};
        tabelas(t);
        for (const QString& n : t)
            db->exec("delete from " + n);
        db->exec("insert into empresa (id_empresa,descricao,siglaestado,cnpj,InscricaoEstadual,ativo,fantasia,"
                 "RazaoSocial) values (1,'LOJA','SP','11.222.333/0001-81','111.111.111.111','S','FARMACIA',"
                 "'FARMACIA TESTE LTDA')");
        db->exec("insert into configgeral (cstpis,cstcofins,metodoaproximacao) values ('49','49','A')");
        db->exec("insert into cliente (fantasia,nome,cpf,endereco,numero,bairro,cidade,uf) values "
                 "('JOAO','Joao da Silva','111.444.777-35','Rua A','10','Centro','Sao Paulo','SP')");
        db->exec("insert into formapag (descricao,tipopagamento) values ('DINHEIRO','DINHEIRO'),"
                 "('CARTAO DEBITO','DÉBITO')");
        NomeUsuario = "ANA";
        CodigoMaquina = "a0";
        PastaSistema = pasta.path();
        configurarSat(1);
    }
    void TearDown() override
    {
        CodigoMaquina.clear();
        ZefraTest::TearDown();
    }
    QString arquivoConfig() const { return pasta.path() + "/NivaroSatConfig.ini"; }
    // The settings file of a workstation with the emulator as its device.
    void configurarSat(int ambiente)
    {
        ConfiguracaoSat c;
        c.Modelo = 1;
        c.NomeDLL = QStringLiteral(ZEFRA_TESTE_SAT);
        c.CodigoAtivacao = QStringLiteral("12345678");
        c.Ambiente = ambiente;
        c.SalvarCFe = c.SalvarCFeCanc = c.SalvarEnvio = false;
        c.UsarFortes = false;
        c.PosModelo = 1; // ESC/POS Epson
        EmitenteSat e;
        e.Cnpj = QStringLiteral("11222333000181");
        ASSERT_TRUE(GravarConfiguracaoSat(arquivoConfig(), QStringLiteral("LOJA"), c, e));
    }
    void produto(const QString& codigo, const QString& ncm = QStringLiteral("30049099"), const QString& cest = {})
    {
        db->exec("insert into estoque (empresa,codigo,descricao,ncm,cest,natureza,tributaria,piscst,cofcst,"
                 "tipoproduto) values ('LOJA','" +
                 codigo + "','Produto " + codigo + "','" + ncm + "','" + cest + "','5102','0102','49','49','Produto')");
    }
    // A paid counter sale: its header, items and the receivables the payment step writes.
    void venda(const QString& numero, int itens, const QStringList& pagamentos = {"DINHEIRO"})
    {
        double total = 0;
        for (int i = 1; i <= itens; ++i) {
            const QString codigo = QString("P%1").arg(i);
            if (value("select count(*) from estoque where codigo='" + codigo + "'").toInt() == 0)
                produto(codigo);
            db->exec("insert into vendadet (empresa,numero,codigo,codigofornecedor,descricao,qtde,unidade,PrecoVenda,"
                     "total,natureza,sittrib,piscst,cofcst,tipo) values ('LOJA','" +
                     numero + "','" + codigo + "','789000000000" + QString::number(i % 10) + "','Produto " + codigo +
                     "',2,'UN',5,10,'5102','0102','49','49','')");
            total += 10;
        }
        db->exec("insert into venda (empresa,numero,cliente,total,natureza,descontototal) values ('LOJA','" + numero +
                 "','JOAO'," + QString::number(total) + ",'5102',0)");
        const double parte = total / pagamentos.size();
        int parcela = 0;
        for (const QString& forma : pagamentos)
            db->exec("insert into recpag (Cliente,empresa,tipolancamento,Documento,formapagamento,valorprevisto,"
                     "valororiginal) values ('JOAO','LOJA','NORMAL','" +
                     numero + "-" + QString::number(++parcela) + "','" + forma + "'," + QString::number(parte) + "," + QString::number(parte) + ")");
    }
    // A paid service order: the sale above moved into the service-order tables.
    void ordemDeServico(const QString& numero, int itens)
    {
        venda(numero, itens);
        db->exec("insert into os (empresa,numero,cliente,total,natureza,descontototal) select empresa,numero,"
                 "cliente,total,natureza,descontototal from venda where numero='" +
                 numero + "'");
        db->exec("insert into osdet (empresa,numero,codigo,codigofornecedor,descricao,qtde,unidade,PrecoVenda,"
                 "total,natureza,sittrib,piscst,cofcst,tipo) select empresa,numero,codigo,codigofornecedor,"
                 "descricao,qtde,unidade,PrecoVenda,total,natureza,sittrib,piscst,cofcst,tipo from vendadet "
                 "where numero='" +
                 numero + "'");
        db->exec("delete from vendadet where numero='" + numero + "'");
        db->exec("delete from venda where numero='" + numero + "'");
    }
    QTemporaryDir pasta;
};
